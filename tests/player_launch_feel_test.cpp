#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/camera.h"
#include "player_fixture.h"

namespace {

using player_test::BallRoom;

constexpr int kSettleFrames = 30;

// The view height of a level: the follow camera sizes its view on a 1080 x 1920 phone.
float LevelViewHeight() {
  testing_support::TestEngine test(std::pair{1080, 1920});
  test.LoadSceneJson("Rig", R"({"objects": [{"name": "CameraRig", "components": [{"type": "AutoFollowCamScript"}],
      "children": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]}]})");
  test.RunFrames(1);
  return 2 * test->world().Find("CameraRig/Main Camera")->GetComponent<sb::Camera>()->orthographicSize;
}

// How far the ball rises above its resting place after a drag straight down.
float RiseAfterDragDown(float units) {
  BallRoom room;
  room.Run(kSettleFrames);
  const float rest = room.Ball().Position().y;
  room.Launch({0, 0}, {0, -units});
  float top = rest;
  for (int frame = 0; frame < 150; ++frame) {
    room.Run(1);
    top = std::max(top, room.Ball().Position().y);
  }
  return top - rest;
}

TEST(BallFeel, AFullLaunchRisesAboutTwoFifthsOfTheViewAndAGentleOneHops) {
  const float view = LevelViewHeight();
  ASSERT_GT(view, 80);
  const float rise = RiseAfterDragDown(20);
  EXPECT_NEAR(rise / view, 0.4f, 0.05f) << rise << " of " << view;
  const float hop = RiseAfterDragDown(4);
  EXPECT_GT(hop, 0.3f);
  EXPECT_LT(hop, 3) << "a few ball sizes, not a flight";
}

TEST(BallFeel, ADroppedBallSettlesWithinASecond) {
  BallRoom room({0, 5});
  room.Run(50);
  EXPECT_LT(room.Body().velocity().SqrMagnitude(), 0.2f);
  EXPECT_NEAR(room.Ball().Position().y, player_test::kBallRadius, 0.05f);
}

}  // namespace
