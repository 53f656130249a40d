#pragma once
// A route's measures as text for people: one row per shot, then the difficulty figure.
#include <string>

#include "solver/measure.h"

namespace solver {

std::string MeasureTable(const RouteMeasure& route);
// A number with that many decimals.
std::string Fixed(double value, int decimals);
// "-2.25/+4.50"
std::string WindowText(double below, double above);
// "rest at (4.6, -85.0), 1 star"
std::string OutcomeText(const Outcome& outcome);

}  // namespace solver
