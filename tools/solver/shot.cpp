/*
 * Converts between a shot's angle and length and the two screen points of a drag, and writes drags
 * and touches as script lines. DragLine goes from shot to drag and ShotOfDrag goes back, so both
 * must keep the same launch sign and touchScale. Coordinates are rounded in ScriptNumber alone.
 */
#include "solver/shot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace solver {

namespace {

constexpr float kScreenMargin = 8;  // pixels kept between a drag and the screen's edge

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

std::string Point(sb::Vec2 p) { return "[" + ScriptNumber(p.x) + ", " + ScriptNumber(p.y) + "]"; }

// The move from the press to the release: opposite to the launch, as long as the launch.
sb::Vec2 DragVector(const Shot& shot, const DragGeometry& geometry) {
  // Length 10 at 90 degrees with 13.5 pixels per unit gives a move of 135 pixels toward lower y.
  const double pixels = shot.length * geometry.touchScale;
  return {static_cast<float>(-std::cos(Radians(shot.angle)) * pixels),
          static_cast<float>(-std::sin(Radians(shot.angle)) * pixels)};
}

// The centre, moved in by as much as the drag's end would pass the screen's edge.
sb::Vec2 StartInside(sb::Vec2 screen, sb::Vec2 drag) {
  sb::Vec2 start = screen * 0.5f;
  // On a screen 1000 wide, a drag of -600 from 500 would end at -100; this returns 108, so the
  // drag runs from 608 to 8.
  auto inward = [](float end, float high) {
    if (end < kScreenMargin) return kScreenMargin - end;
    if (end > high - kScreenMargin) return high - kScreenMargin - end;
    return 0.f;
  };
  start.x += inward(start.x + drag.x, screen.x);
  start.y += inward(start.y + drag.y, screen.y);
  return start;
}

}  // namespace

std::string ScriptNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100);
  // The text has two decimals here, so stripping zeros stops at the point: 100.00 becomes 100, not
  // 1. A value such as -0.001 comes out as -0 and is written 0.
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string DragLine(const Shot& shot, int64_t frame, const DragGeometry& geometry) {
  const sb::Vec2 drag = DragVector(shot, geometry);
  const sb::Vec2 from = shot.from.value_or(StartInside(geometry.screen, drag));
  return "{\"frame\": " + std::to_string(frame) + ", \"drag\": {\"from\": " + Point(from) +
         ", \"to\": " + Point(from + drag) + ", \"frames\": " + std::to_string(shot.frames) + "}}";
}

Shot ShotOfDrag(sb::Vec2 from, sb::Vec2 to, int frames, const DragGeometry& geometry) {
  const sb::Vec2 launch = from - to;
  Shot shot;
  shot.angle = std::atan2(launch.y, launch.x) * 180 / std::numbers::pi;
  shot.length = launch.Magnitude() / geometry.touchScale;
  shot.frames = frames;
  // Kept so that DragLine presses where the recorded drag did instead of near the centre.
  shot.from = from;
  return shot;
}

std::string TouchLine(int64_t frame, sb::Vec2 at, const std::string& phase) {
  return "{\"frame\": " + std::to_string(frame) + ", \"touches\": [{\"id\": 0, \"x\": " + ScriptNumber(at.x) +
         ", \"y\": " + ScriptNumber(at.y) + ", \"phase\": \"" + phase + "\"}]}";
}

}  // namespace solver
