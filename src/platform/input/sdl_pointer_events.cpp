/*
 * Translates one SDL event at a time into at most one PointerEvent and keeps no state between
 * calls. TranslatePointerEvent picks the action from the event type and the helpers build the
 * result. Other event types, buttons other than the left and the copies SDL makes between mouse
 * and touch give nullopt.
 */
#include "platform/input/sdl_pointer_events.h"

#include <SDL.h>

namespace sb {

namespace {
// Button and motion events share this source, so a press, its moves and its release compare equal
// whichever mouse sent them.
constexpr PointerSource kMouse{true, 0, 0};

std::optional<PointerEvent> FromMouseButton(const SDL_MouseButtonEvent& b, PointerAction action) {
  if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return std::nullopt;
  return PointerEvent{kMouse, action, {static_cast<float>(b.x), static_cast<float>(b.y)}};
}

// A finger at x 0.25 in a window 800 wide lands at 200.
std::optional<PointerEvent> FromFinger(const SDL_TouchFingerEvent& f, PointerAction action, Vec2 windowSize) {
  if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
  return PointerEvent{{false, f.touchId, f.fingerId}, action, {f.x * windowSize.x, f.y * windowSize.y}};
}
}  // namespace

std::optional<PointerEvent> TranslatePointerEvent(const SDL_Event& event, Vec2 windowSize) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: return FromMouseButton(event.button, PointerAction::Down);
    case SDL_MOUSEBUTTONUP: return FromMouseButton(event.button, PointerAction::Up);
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return PointerEvent{kMouse, PointerAction::Move,
                          {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}};
    case SDL_FINGERDOWN: return FromFinger(event.tfinger, PointerAction::Down, windowSize);
    case SDL_FINGERMOTION: return FromFinger(event.tfinger, PointerAction::Move, windowSize);
    case SDL_FINGERUP: return FromFinger(event.tfinger, PointerAction::Up, windowSize);
    default: return std::nullopt;
  }
}

}  // namespace sb
