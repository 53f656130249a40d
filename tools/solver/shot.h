#pragma once
// A launch as a player makes it: a drag on the screen, opposite to the launch, written as a
// line of the --input format.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace solver {

struct Shot {
  double angle = 90;             // the launch's direction, degrees counter-clockwise from the right
  double length = 10;            // the launch's length in drag units (the ball caps it)
  int wait = 0;                  // frames at rest before the press
  int frames = 10;               // the drag's moves; the release follows in the frame after the last
  std::optional<sb::Vec2> from;  // where the drag starts; none: the screen's centre
};

// How drags map to launches on the run's screen.
struct DragGeometry {
  sb::Vec2 screen;
  float touchScale = 13.5f;  // touch pixels per drag unit
};

// The drag's line pressed in `frame`, positions to the hundredth of a pixel. A drag from
// the centre that would leave the screen starts further in, so both ends stay on it.
std::string DragLine(const Shot& shot, int64_t frame, const DragGeometry& geometry);
// The shot of a recorded drag, its wait left at 0.
Shot ShotOfDrag(sb::Vec2 from, sb::Vec2 to, int frames, const DragGeometry& geometry);
// One finger's touch in `frame` ("began", "ended").
std::string TouchLine(int64_t frame, sb::Vec2 at, const std::string& phase);
// A number as the lines write it: at most two decimals, no trailing zeros.
std::string ScriptNumber(double value);

}  // namespace solver
