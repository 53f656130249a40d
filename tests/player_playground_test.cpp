/*
 * Loads the Playground level, feeds a scripted finger drag through the input system, and checks
 * the spawned ball at three moments: landed, halfway through the aim, and in flight after the
 * release.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/input/input.h"
#include "platform/input/touch_script.h"
#include "platform/physics/rigidbody_2d.h"
#include "game/player/arrow_control.h"
#include "game/player/control_ball.h"
#include "support/test_engine.h"

namespace {

// The ball as the Playground level makes it, driven by a drag straight down the screen.
TEST(BallInPlayground, AFullDragFromTheStartLaunchesTheSpawnedBallUpward) {
  testing_support::TestEngine test;
  test->scenes().LoadSceneNow("Playground");
  test.RunFrames(60);
  sb::GameObject* ball = testing_support::FindRootTagged(test->world(), "Player");
  ASSERT_NE(ball, nullptr);
  auto& control = *ball->GetComponent<game::ControlBall>();
  ASSERT_TRUE(control.m_grounded_on) << "the ball has landed by the spawner";
  const float start = ball->Position().y;

  // The script names an absolute frame, so the drag has to start from the current count; a fixed
  // number could already have passed during the 60 settling frames.
  const int64_t next = test->time().FrameCount();
  std::istringstream script(R"({"frame": )" + std::to_string(next) +
                            R"(, "drag": {"from": [270, 700], "to": [270, 400], "frames": 20}})");
  test->Get<sb::Input>().UseScript(sb::TouchScript::Parse(script, "drag.jsonl"));
  test.RunFrames(10);
  const auto& arrow = *ball->GetComponent<game::ArrowControl>();
  EXPECT_GT(arrow.Direction.y, 0) << "aiming up";
  EXPECT_TRUE(ball->Find("Arrow")->Children().front()->activeSelf()) << "the preview shows";
  EXPECT_EQ(ball->GetComponent<sb::Rigidbody2D>()->linearDrag, control.m_break_drag) << "braking while aiming";

  // Ten of the drag's 20 frames have run. Twelve more take it past its end, and the other 20 give
  // the ball time to climb.
  test.RunFrames(12 + 20);
  EXPECT_FALSE(control.m_grounded_on) << "a full launch up leaves the ground";
  EXPECT_GT(ball->Position().y, start + 10);
  EXPECT_TRUE(ball->ActiveInHierarchy());
}

}  // namespace
