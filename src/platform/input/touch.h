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
// desktop).
struct TouchFrame {
  std::vector<Touch> touches;  // in the order the fingers went down
  bool primaryPressed = false;
  bool primaryReleased = false;
};

// The primary pointer went down in the frame its touch began and up in the frame it ended
// or was taken away, read from the list alone so that a script replays what a hand did.
inline void MarkPrimaryPointer(TouchFrame& frame) {
  frame.primaryPressed = frame.primaryReleased = false;
  for (const Touch& t : frame.touches)
    if (t.fingerId == 0) {
      frame.primaryPressed = frame.primaryPressed || t.phase == TouchPhase::Began;
      frame.primaryReleased = frame.primaryReleased || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    }
}

}  // namespace sb
