#pragma once
// Turns pointer events (mouse button, fingers) into one touch list per frame. A finger
// keeps the smallest id that was free when it went down, so a lone mouse is always 0.
// A press that goes down and up between two frames still shows: began in one frame, ended
// in the next.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/touch.h"

namespace sb {

struct PointerSource {
  bool mouse = false;
  int64_t device = 0;
  int64_t finger = 0;
  bool operator==(const PointerSource&) const = default;
};

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
  PointerSource source;
  PointerAction action = PointerAction::Down;
  Vec2 position;  // screen pixels, origin bottom-left
};

class PointerTracker {
 public:
  void Apply(const PointerEvent& event);
  // Every finger that is down leaves as canceled (the window lost focus, the app went away).
  void CancelAll();
  // This frame's touches; fingers that ended are forgotten afterwards.
  void BuildFrame(TouchFrame& out);

 private:
  struct Pointer {
    PointerSource source;
    int id = 0;
    Vec2 downPosition;
    Vec2 position;  // the latest known
    Vec2 reported;  // as the last frame showed it
    bool beganShown = false;
    std::optional<TouchPhase> ending;  // Ended or Canceled, to show in the next frame
    bool endShown = false;
  };
  Pointer* FindDown(const PointerSource& source);
  int FreeId() const;
  void Press(const PointerEvent& event);
  void End(Pointer& pointer, TouchPhase phase);
  static Touch NextTouch(Pointer& pointer);

  std::vector<Pointer> m_pointers;  // in the order they went down
  bool m_primaryPressed = false;
  bool m_primaryReleased = false;
};

}  // namespace sb
