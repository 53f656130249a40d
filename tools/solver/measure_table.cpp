/*
 * Lays a measured route out as plain text with fixed column widths. MeasureTable turns each shot's
 * numbers into strings through the small formatting functions, pads every cell to its column and
 * ends with the difficulty line. Nothing is kept between calls.
 */
#include "solver/measure_table.h"

#include <cstdio>

namespace solver {

namespace {

std::string Padded(std::string text, size_t width) {
  // Text as long as its column or longer still gets one space after it, so neighbouring cells
  // never run together: 7 characters in a width of 6 become 8.
  text.resize(std::max(width, text.size() + 1), ' ');
  return text;
}

}  // namespace

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Both arguments are distances from the shot, so the minus sign is written here and `below` is
// passed as a positive number.
std::string WindowText(double below, double above) { return "-" + Fixed(below, 2) + "/+" + Fixed(above, 2); }

std::string OutcomeText(const Outcome& o) {
  std::string text =
      o.end == End::Rest ? "rest at (" + Fixed(o.at.x, 1) + ", " + Fixed(o.at.y, 1) + ")" : EndName(o.end);
  text += ", " + std::to_string(o.stars.size()) + (o.stars.size() == 1 ? " star" : " stars");
  return o.checkpoint.empty() ? text : text + ", checkpoint";
}

std::string MeasureTable(const RouteMeasure& route) {
  // Widths, heads and the cells below share one column order, and both loops count to 10: a new
  // column has to change all of them.
  const size_t widths[] = {6, 7, 7, 7, 34, 16, 14, 8, 7, 6};
  const char* heads[] = {"shot",         "frame",         "angle",  "length", "comes to",
                         "window angle", "window length", "deaths", "works",  "kills"};
  std::string text;
  for (size_t c = 0; c < 10; ++c) text += Padded(heads[c], widths[c]);
  text += "\n";
  for (size_t i = 0; i < route.shots.size(); ++i) {
    const ShotMeasure& m = route.shots[i];
    const std::string cells[] = {std::to_string(i + 1),
                                 std::to_string(m.frame),
                                 Fixed(m.nominal.angle, 1),
                                 Fixed(m.nominal.length, 2),
                                 OutcomeText(m.nominal),
                                 WindowText(m.angleBelow, m.angleAbove),
                                 WindowText(m.lengthBelow, m.lengthAbove),
                                 Fixed(m.deathShare * 100, 0) + "%",
                                 Fixed(m.pOk, 2),
                                 Fixed(m.pDead, 2)};
    for (size_t c = 0; c < 10; ++c) text += Padded(cells[c], widths[c]);
    text += "\n";
  }
  return text + "difficulty: " + Fixed(route.figure, 2) + " expected attempts\n";
}

}  // namespace solver
