#pragma once
// The narrowest window a shot of a recorded solution may have: a shot that works only inside
// a narrower one is luck, not play. One table for every level, so that a range of levels can
// ask for more.
#include <string>
#include <vector>

#include "solver/measure.h"

namespace solver {

struct WindowFloor {
  double angle = 1;     // degrees, either way
  double length = 0.5;  // drag units, either way
};

WindowFloor FloorOf(int level);
// Windows scanned just as far as the floor, and no grid: what the floor check needs.
MeasureSettings FloorSettings(const WindowFloor& floor);
// One message per shot of `route` narrower than the floor; none when every shot keeps it.
std::vector<std::string> FloorProblems(const RouteMeasure& route, const WindowFloor& floor);

}  // namespace solver
