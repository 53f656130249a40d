#pragma once
// One finger on the screen as the game sees it in one frame. Positions are screen pixels
// with the origin at the bottom-left and y up.
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/enum_names.h"

namespace sb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

template <>
struct EnumNames<TouchPhase> {
  static constexpr std::pair<const char*, TouchPhase> values[] = {{"began", TouchPhase::Began},
                                                                  {"moved", TouchPhase::Moved},
                                                                  {"stationary", TouchPhase::Stationary},
                                                                  {"ended", TouchPhase::Ended},
                                                                  {"canceled", TouchPhase::Canceled}};
};

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // since the touch's previous frame; zero when it began
  TouchPhase phase = TouchPhase::Began;
};

// Everything the pointer did in one frame. The primary pointer is finger 0 (the mouse on a
// desktop); it can go down and up within one frame, so both flags may be set together.
struct TouchFrame {
  std::vector<Touch> touches;  // in the order the fingers went down
  bool primaryPressed = false;
  bool primaryReleased = false;
};

}  // namespace sb
