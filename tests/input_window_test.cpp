// A real window (SDL's dummy video driver): mouse and finger events from SDL's queue become
// the touch list, and a mouse click presses a button on the canvas.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/input/input.h"
#include "platform/input/input_setup.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_setup.h"
#include "platform/ui/canvas_system.h"
#include "platform/window/window_system.h"
#include "render_fixture.h"

namespace {

using sb::TouchPhase;

// Each test queues SDL events with Mouse or Finger, calls Frame() and reads what Input reports.
// The 270 × 480 scene has one button in the middle, and presses counts its clicks.
class WindowedCanvas : public testing::Test {
 protected:
  void SetUp() override {
    // SDL reads both variables when it sets up video and a renderer, so they must be set before
    // the scene opens a window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);  // no GL driver: nothing here needs one
    sb::LaunchOptions options = testing_support::HeadlessOptions(270, 480);  // fits the dummy 1024 × 768 display
    options.headless = false;
    try {
      scene = std::make_unique<testing_support::RenderScene>(options);
    } catch (const std::runtime_error& e) {
      // Skipping in SetUp keeps the test body from running, but TearDown still runs, with an empty
      // scene.
      GTEST_SKIP() << "no window: " << e.what();
    }
    sb::AddInputSystem(scene->engine(), options);
    sb::AddCanvasSystem(scene->engine(), options);
    // A 400 × 200 button at the centre: window pixels x 85..185, y 215..265.
    scene->Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Button", "components": [{"type": "RectTransform", "size": [400, 200]}, {"type": "Image"},
                                          {"type": "Button"}]}]}]})");
    // The listener keeps a pointer to this fixture, so the scene must not outlive it; TearDown
    // drops the scene first.
    scene->Find("Canvas/Button").GetComponent<sb::Button>()->onClick.AddListener([this] { ++presses; });
  }
  void TearDown() override {
    scene.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
  }
  sb::Input& input() { return scene->engine().Get<sb::Input>(); }
  sb::WindowSystem& window() { return scene->engine().Get<sb::WindowSystem>(); }
  // SDL_Event is a union, and the window id lies at the same place in motion and button events, so
  // one assignment serves both.
  void Push(SDL_Event e) {
    e.button.windowID = SDL_GetWindowID(window().Sdl());
    SDL_PushEvent(&e);
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  void Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = 3;
    e.tfinger.x = x;
    e.tfinger.y = y;
    // This goes round Push: a finger event holds its touch id where Push would write the window
    // id.
    SDL_PushEvent(&e);
  }
  // The main loop's order: pending events, then the frame.
  void Frame() {
    window().PumpEvents();
    scene->Run(1);
  }
  std::unique_ptr<testing_support::RenderScene> scene;
  int presses = 0;
};

TEST_F(WindowedCanvas, MouseIsTheFirstFingerAndClicksAButton) {
  Mouse(SDL_MOUSEBUTTONDOWN, 135, 240);
  Frame();
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).fingerId, 0);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input().GetTouch(0).position, (sb::Vec2{135, 240}));
  EXPECT_TRUE(input().GetMouseButtonDown(0));
  EXPECT_TRUE(scene->engine().Get<sb::CanvasSystem>().IsPointerOverUI(0));

  // Both (135, 240) and (150, 250) lie on the button, so the release below still counts as a
  // click. The window is 480 high, which turns y 250 into 480 − 250 = 230.
  Mouse(SDL_MOUSEMOTION, 150, 250);
  Frame();
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input().GetTouch(0).position, (sb::Vec2{150, 230}));  // window y runs down, screen y up

  Mouse(SDL_MOUSEBUTTONUP, 150, 250);
  Frame();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  EXPECT_EQ(presses, 1);
  // Ended lasts one frame; the next one has no touch.
  Frame();
  EXPECT_EQ(input().TouchCount(), 0);
}

// The finger at (0.5, 0.5) and the mouse at (135, 240) are the same spot of the 270 × 480 window.
// Counting both would give two touches, so the mouse copy is told apart by SDL_TOUCH_MOUSEID.
TEST_F(WindowedCanvas, MouseMadeUpFromATouchIsNotASecondFinger) {
  Finger(SDL_FINGERDOWN, 0.5f, 0.5f);
  Mouse(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_TOUCH_MOUSEID);
  Frame();
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).fingerId, 0);
  EXPECT_EQ(input().GetTouch(0).position, (sb::Vec2{135, 240}));
  Finger(SDL_FINGERUP, 0.5f, 0.5f);
  Mouse(SDL_MOUSEBUTTONUP, 135, 240, SDL_TOUCH_MOUSEID);
  Frame();
  EXPECT_EQ(presses, 1);
}

TEST_F(WindowedCanvas, MouseMovingWithNoButtonHeldIsNoTouch) {
  Mouse(SDL_MOUSEMOTION, 135, 240);
  Frame();
  EXPECT_EQ(input().TouchCount(), 0);
  EXPECT_FALSE(input().GetMouseButtonDown(0));
}

TEST_F(WindowedCanvas, AWindowLargerThanTheDisplayIsOpenedSmallerInTheSameShape) {
  sb::LaunchOptions options = testing_support::HeadlessOptions(4000, 8000);
  options.headless = false;
  // The fixture's own window goes first, so that only the large one is open.
  scene.reset();
  testing_support::RenderScene big(options);
  SDL_Rect room;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &room), 0) << SDL_GetError();
  int w = 0, h = 0;
  SDL_GetWindowSize(big.engine().Get<sb::WindowSystem>().Sdl(), &w, &h);
  EXPECT_LE(w, room.w);
  EXPECT_LE(h, room.h);
  // 8000 / 4000 is 2. The tolerance allows for sizes rounded to whole pixels: a height of 768
  // would go with a width of 384.
  EXPECT_NEAR(static_cast<double>(h) / w, 2.0, 0.01);
}

}  // namespace
