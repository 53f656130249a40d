/*
 * Checks the path from raw SDL events to what a game frame sees. TranslatePointerEvent turns an
 * SDL mouse or finger event into a PointerEvent in window coordinates, or yields nothing when the
 * event must not count. PointerTracker takes such events through Apply as they come and turns them
 * into touches when BuildFrame is called, once per frame, carrying fingers and unreported phases
 * over between calls. The last test does the same for keys through a headless engine, where events
 * go in before the frame that shows them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/core/launch_options.h"
#include "platform/input/input.h"
#include "platform/input/input_setup.h"
#include "platform/input/pointer_tracker.h"
#include "platform/input/sdl_pointer_events.h"

namespace {

using sb::PointerAction;
using sb::TouchPhase;

// The device in which tells a real mouse from SDL_TOUCH_MOUSEID, the id SDL puts on mouse events
// it makes from touches. Fields not set here stay zero.
SDL_Event MouseButton(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, so x and y run from 0 to 1 here, unlike
// the pixels of MouseButton.
SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(SdlPointerEvents, OneFingerIsOneTouch) {
  const sb::Vec2 window{540, 960};
  // SDL can report one press both as a mouse event and as a touch. Letting the synthetic twin
  // through would make two pointers of one finger, so each direction is dropped by its marker id.
  EXPECT_FALSE(sb::TranslatePointerEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 5, 5), window))
      << "a mouse press that SDL made from a touch";
  EXPECT_FALSE(sb::TranslatePointerEvent(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f), window))
      << "a touch that SDL made from the mouse";
  EXPECT_FALSE(sb::TranslatePointerEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 5, 5), window))
      << "only the left button is a finger";

  auto mouse = sb::TranslatePointerEvent(MouseButton(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 12, 34), window);
  ASSERT_TRUE(mouse);
  EXPECT_TRUE(mouse->source.mouse);
  EXPECT_EQ(mouse->action, PointerAction::Up);
  EXPECT_EQ(mouse->position, sb::Vec2(12, 34));

  // The fractions are scaled by the window: 0.5 × 540 = 270 and 0.25 × 960 = 240.
  auto finger = sb::TranslatePointerEvent(Finger(SDL_FINGERMOTION, 7, 3, 0.5f, 0.25f), window);
  ASSERT_TRUE(finger);
  EXPECT_FALSE(finger->source.mouse);
  EXPECT_EQ(finger->action, PointerAction::Move);
  EXPECT_EQ(finger->position, sb::Vec2(270, 240)) << "window coordinates, as the mouse gives them";
}

// The leading flag of the source is true for the mouse. Its other values stay the same from call
// to call, so that Down, Move and Up belong to one pointer.
sb::PointerEvent Mouse(PointerAction action, sb::Vec2 at) { return {{true, 0, 0}, action, at}; }
sb::PointerEvent Finger(int finger, PointerAction action, sb::Vec2 at) { return {{false, 1, finger}, action, at}; }

TEST(PointerTracker, PressAndReleaseBetweenTwoFramesShowsBothPhases) {
  sb::PointerTracker tracker;
  sb::TouchFrame frame;
  tracker.Apply(Mouse(PointerAction::Down, {10, 10}));
  tracker.Apply(Mouse(PointerAction::Move, {20, 10}));
  tracker.Apply(Mouse(PointerAction::Up, {30, 10}));

  // Three events wait, yet a touch has one phase per frame, so this frame reports only Began at
  // the press point. The primary flags are not held back and both show at once.
  tracker.BuildFrame(frame);
  ASSERT_EQ(frame.touches.size(), 1u);
  EXPECT_EQ(frame.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(frame.touches[0].position, sb::Vec2(10, 10)) << "where the finger went down";
  EXPECT_TRUE(frame.primaryPressed);
  EXPECT_TRUE(frame.primaryReleased) << "down and up in one frame";

  // No event came in between; the release left over from before is delivered now. The delta runs
  // from the last reported position, 30 - 10 = 20, so the move to 20 never shows by itself.
  tracker.BuildFrame(frame);
  ASSERT_EQ(frame.touches.size(), 1u);
  EXPECT_EQ(frame.touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(frame.touches[0].position, sb::Vec2(30, 10));
  EXPECT_EQ(frame.touches[0].deltaPosition, sb::Vec2(20, 0));
  EXPECT_FALSE(frame.primaryPressed || frame.primaryReleased);

  tracker.BuildFrame(frame);
  EXPECT_TRUE(frame.touches.empty());
}

TEST(PointerTracker, MovesShowAsMovedThenStationary) {
  sb::PointerTracker tracker;
  sb::TouchFrame frame;
  tracker.Apply(Finger(5, PointerAction::Down, {100, 100}));
  tracker.BuildFrame(frame);
  tracker.Apply(Finger(5, PointerAction::Move, {110, 90}));
  tracker.Apply(Finger(5, PointerAction::Move, {120, 80}));
  // The delta is the sum since the last frame: 120 - 100 = 20 and 80 - 100 = -20.
  tracker.BuildFrame(frame);
  ASSERT_EQ(frame.touches.size(), 1u);
  EXPECT_EQ(frame.touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(frame.touches[0].deltaPosition, sb::Vec2(20, -20)) << "both moves of the frame";
  tracker.BuildFrame(frame);
  EXPECT_EQ(frame.touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(frame.touches[0].deltaPosition, sb::Vec2(0, 0));
}

TEST(PointerTracker, FingersTakeTheSmallestFreeIdAndCancelTogether) {
  sb::PointerTracker tracker;
  sb::TouchFrame frame;
  // The device's own ids, 100 and 200, are replaced by small ones, starting at 0; id 0 is the
  // primary pointer.
  tracker.Apply(Finger(100, PointerAction::Down, {1, 1}));
  tracker.Apply(Finger(200, PointerAction::Down, {2, 2}));
  tracker.BuildFrame(frame);
  ASSERT_EQ(frame.touches.size(), 2u);
  EXPECT_EQ(frame.touches[0].fingerId, 0);
  EXPECT_EQ(frame.touches[1].fingerId, 1);

  tracker.Apply(Finger(100, PointerAction::Up, {1, 1}));
  tracker.BuildFrame(frame);
  EXPECT_TRUE(frame.primaryReleased);
  tracker.Apply(Finger(300, PointerAction::Down, {3, 3}));
  tracker.BuildFrame(frame);
  ASSERT_EQ(frame.touches.size(), 2u);
  // Touches are listed in the order they went down, so the finger holding id 1 now comes before
  // the newer one with id 0. An index into touches is not a fingerId.
  EXPECT_EQ(frame.touches[0].fingerId, 1);
  EXPECT_EQ(frame.touches[1].fingerId, 0) << "id 0 was free again";
  EXPECT_TRUE(frame.primaryPressed);

  // Cancelling ends each finger where it was last seen: finger 300 stays at (3, 3) despite the
  // late move. Losing id 0 this way also counts as a primary release.
  tracker.CancelAll();
  tracker.Apply(Finger(300, PointerAction::Move, {9, 9}));  // too late: it is no longer down
  tracker.BuildFrame(frame);
  ASSERT_EQ(frame.touches.size(), 2u);
  for (const sb::Touch& t : frame.touches) EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_EQ(frame.touches[1].position, sb::Vec2(3, 3));
  EXPECT_TRUE(frame.primaryReleased);
  tracker.BuildFrame(frame);
  EXPECT_TRUE(frame.touches.empty());
}

TEST(Input, KeyIsDownOnlyInTheFrameAfterItsEvent) {
  sb::Engine engine(SLINGBOUND_ASSETS);
  sb::LaunchOptions options;
  options.headless = true;
  sb::AddInputSystem(engine, options);
  sb::Input& input = engine.Get<sb::Input>();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_r;
  input.HandleEvent(key);
  key.key.repeat = 1;
  input.HandleEvent(key);  // held: not pressed again
  engine.Frame(0.02);
  EXPECT_TRUE(input.GetKeyDown("R"));
  EXPECT_FALSE(input.GetKeyDown("Escape"));
  engine.Frame(0.02);
  EXPECT_FALSE(input.GetKeyDown("R"));
  // A misspelt key name throws instead of reading as a key that is not pressed.
  EXPECT_THROW(input.GetKeyDown("NoSuchKey"), std::invalid_argument);
}

}  // namespace
