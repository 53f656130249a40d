/*
 * Holds the table of window floors by level and checks a measured route against it. FloorOf picks
 * a level's floor, FloorSettings limits the measuring to it, and FloorProblems compares the
 * resulting windows with the same floor.
 */
#include "solver/window_floor.h"

#include "solver/measure_table.h"

namespace solver {

namespace {

// From each first level on, until the next row. World 1 teaches, so its shots forgive more.
struct FloorFrom {
  int firstLevel;
  WindowFloor floor;
};
// Rows must stay in rising order of firstLevel, since FloorOf keeps the last one that matches:
// level 15 gets 1.5 and 1, level 16 gets 1 and 0.5. A level below the first row gets the first
// row's floor.
constexpr FloorFrom kFloors[] = {{1, {1.5, 1}}, {16, {1, 0.5}}};

}  // namespace

WindowFloor FloorOf(int level) {
  WindowFloor floor = kFloors[0].floor;
  for (const FloorFrom& row : kFloors)
    if (level >= row.firstLevel) floor = row.floor;
  return floor;
}

MeasureSettings FloorSettings(const WindowFloor& floor) {
  MeasureSettings settings;
  settings.angleReach = floor.angle;
  settings.lengthReach = floor.length;
  settings.gridHalf = 0;
  return settings;
}

std::vector<std::string> FloorProblems(const RouteMeasure& route, const WindowFloor& floor) {
  std::vector<std::string> problems;
  // Lets a window equal to the floor pass when floating-point rounding leaves it a hair short.
  constexpr double kSlack = 1e-9;
  for (size_t i = 0; i < route.shots.size(); ++i) {
    const ShotMeasure& m = route.shots[i];
    const std::string shot = "shot " + std::to_string(i + 1) + " (frame " + std::to_string(m.frame) + ")";
    if (m.AngleWindow() + kSlack < floor.angle)
      problems.push_back(shot + " keeps its outcome only within " + WindowText(m.angleBelow, m.angleAbove) +
                         " degrees of angle, less than ±" + Fixed(floor.angle, 2));
    // Checked apart from the angle, so a shot narrow in both ways yields two messages.
    if (m.LengthWindow() + kSlack < floor.length)
      problems.push_back(shot + " keeps its outcome only within " + WindowText(m.lengthBelow, m.lengthAbove) +
                         " units of drag length, less than ±" + Fixed(floor.length, 2));
  }
  return problems;
}

}  // namespace solver
