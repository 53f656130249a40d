#pragma once
// SDL's mouse and finger events as pointer events, in window coordinates (points, origin
// top-left). SDL also makes mouse events out of touches and may make touches out of the
// mouse; those copies are dropped so that one finger is one touch.
#include <optional>

#include "platform/core/math.h"
#include "platform/input/pointer_tracker.h"

union SDL_Event;

namespace sb {

// `windowSize` turns a finger's 0..1 position into window coordinates.
std::optional<PointerEvent> TranslatePointerEvent(const SDL_Event& event, Vec2 windowSize);

}  // namespace sb
