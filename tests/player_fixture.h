#pragma once
// A small room for the real ball template, driven headless by scripted touches: a floor whose
// top is y = 0, a wall whose face is x = 10 and, off to the left, a ceiling whose underside is
// y = 6 (over x from -18 to -12). The open layouts have only a floor: a long one, or a thin
// pillar whose top is y = 0 with nothing else around for free flights. The ramp layout is made
// of the level tiles' materials: a ramp of the tileset's slick snow falling to the right at
// kRampDegrees from a wall at x = -30 to its foot at kRampFootX, and a floor of the ground's
// friction, y = 0, on to a wall whose face is kRampWallX. Touch positions are screen pixels of
// the default 540-pixel wide screen, where one unit of drag is 12 * 540 / 480 = 13.5 pixels.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "game/player/arrow_control.h"
#include "game/player/control_ball.h"
#include "support/test_engine.h"

namespace player_test {

using nlohmann::json;

inline constexpr float kPixelsPerDragUnit = 13.5f;
inline constexpr float kBallRadius = 1.5f;

// A point on the screen `units` of drag away from the screen's middle.
sb::Vec2 ScreenPoint(sb::Vec2 units);
// One touch-script line: finger `id` at `units` from the screen's middle in `phase`.
json FingerLine(int64_t frame, int id, sb::Vec2 units, const char* phase);
json FingersLine(int64_t frame, const std::vector<json>& touches);
json Finger(int id, sb::Vec2 units, const char* phase);

inline constexpr float kRampDegrees = 30;
inline constexpr float kRampTopX = -30;
inline constexpr float kRampFootX = -10;
inline constexpr float kRampWallX = 30;

enum class Layout { Room, LongFloor, Pillar, Ramp };

// The friction the terrain tileset gives its ramps (their tiles' "friction" property).
float RampFriction();

class BallRoom {
 public:
  // `ballOverrides` are template overrides of the ball instance, e.g. {"Rigidbody2D": {...}}.
  explicit BallRoom(sb::Vec2 ballAt = {0, kBallRadius}, json ballOverrides = json::object(),
                    Layout layout = Layout::Room);

  sb::Engine& engine() { return m_test.engine(); }
  void Run(int frames, double dt = 0.02) { m_test.RunFrames(frames, dt); }

  // Plays touch-script lines whose "frame" counts from the next frame (0 is the next one).
  // Fingers held by an earlier script are forgotten.
  void Touch(const std::vector<json>& lines);
  // Finger 0 goes down at `from` (drag units from the screen's middle), moves to `to` over
  // `moves` frames and lifts there; runs until the release has been handled.
  void Drag(sb::Vec2 from, sb::Vec2 to, int moves = 2);
  // Drag, then the physics step that applies the launch.
  void Launch(sb::Vec2 from, sb::Vec2 to) {
    Drag(from, to);
    Run(1);
  }

  sb::GameObject& Ball();
  sb::Collider2D& Floor();
  sb::Rigidbody2D& Body();
  game::ControlBall& Control();
  game::ArrowControl& Arrow();
  std::vector<sb::GameObject*> Marks();
  bool MarksShown();
  bool MarksRed();

 private:
  testing_support::TestEngine m_test;
};

}  // namespace player_test
