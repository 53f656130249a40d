#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/physics/circle_collider_2d.h"
#include "platform/render/camera.h"
#include "player_fixture.h"

namespace {

using player_test::BallRoom;
using player_test::FingerLine;
using player_test::Layout;

constexpr int kSettleFrames = 30;
constexpr float kStep = 0.02f;  // one physics step a frame
constexpr float kImpulsePerUnit = 5;
constexpr float kRestSpeed = 0.05f;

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

// A full launch rises as high as its preview shows, nearly half the view: with the preview's
// gravity factor, any drag-free ball that follows its marks tops out about 38 units up.
TEST(BallFeel, AFullLaunchRisesNearlyHalfTheViewAndAGentleOneHops) {
  const float view = LevelViewHeight();
  ASSERT_GT(view, 80);
  const float rise = RiseAfterDragDown(20);
  EXPECT_NEAR(rise / view, 0.45f, 0.04f) << rise << " of " << view;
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

struct AimCase {
  const char* what;
  sb::Vec2 drag;  // drag units; the launch goes the other way
};

// The finger goes down, drags and holds a frame; returns the marks' places before the release,
// then lets go. The marks move with the ball, so they are read while it still rests.
std::vector<sb::Vec2> AimAndRelease(BallRoom& room, sb::Vec2 drag) {
  room.Touch({FingerLine(0, 0, {0, 0}, "began"), FingerLine(1, 0, drag, "moved"), FingerLine(2, 0, drag, "moved"),
              FingerLine(3, 0, drag, "ended")});
  room.Run(3);
  std::vector<sb::Vec2> marks;
  for (sb::GameObject* mark : room.Marks()) marks.push_back(sb::Vec2(mark->Position()));
  room.Run(1);
  return marks;
}

// The flight at `time` seconds after the launch, between the samples of the physics steps.
sb::Vec2 FlightAt(const std::vector<sb::Vec2>& flight, float time) {
  const float steps = time / kStep;
  const size_t before = static_cast<size_t>(steps);
  if (before + 1 >= flight.size()) throw std::logic_error("the flight was not followed that long");
  return sb::Vec2::Lerp(flight[before], flight[before + 1], steps - static_cast<float>(before));
}

// The preview's velocity is the drag, the flight's is 5 / mass times it, so the k-th mark
// stands where the ball is k steps of the preview times mass / 5 after the launch. Launched
// from the top of a thin pillar, nothing is in the way.
TEST(BallFeel, ThePreviewMarksLieOnTheFlightWithinTheBallsRadius) {
  const AimCase cases[] = {
      {"full power straight up", {0, -20}},
      {"full power at 45 degrees", {-14.142f, -14.142f}},
      {"beyond the cap, steeply to the left", {12, -30}},
      {"half power, 60 degrees up", {-5, -8.66f}},
      {"a drag of 6, the marks closer together", {4.243f, -4.243f}},
      {"a weak drag of 3", {-2.121f, -2.121f}},
  };
  for (const AimCase& c : cases) {
    SCOPED_TRACE(c.what);
    BallRoom room({0, player_test::kBallRadius}, nlohmann::json::object(), Layout::Pillar);
    room.Run(kSettleFrames);
    const std::vector<sb::Vec2> marks = AimAndRelease(room, c.drag);
    std::vector<sb::Vec2> flight{sb::Vec2(room.Ball().Position())};
    const float dragLength = std::min(c.drag.Magnitude(), room.Control().m_max_power);
    const float markStep = sb::Lerp(0.05f, 0.5f, sb::Clamp01(dragLength * 0.125f));
    const float previewToFlight = room.Body().mass / kImpulsePerUnit;
    const float lastMarkTime = static_cast<float>(marks.size()) * markStep * previewToFlight;
    auto* collider = room.Ball().GetComponent<sb::CircleCollider2D>();
    bool leftThePillar = false;
    while (static_cast<float>(flight.size()) * kStep < lastMarkTime + 2 * kStep) {
      room.Run(1);
      const bool touching = collider->IsTouching(room.Floor());
      ASSERT_FALSE(touching && leftThePillar) << "the flight came down on the pillar";
      leftThePillar = leftThePillar || !touching;
      flight.push_back(sb::Vec2(room.Ball().Position()));
    }
    for (size_t k = 0; k < marks.size(); ++k) {
      const sb::Vec2 ball = FlightAt(flight, static_cast<float>(k + 1) * markStep * previewToFlight);
      EXPECT_LT((marks[k] - ball).Magnitude(), player_test::kBallRadius)
          << "mark " << k + 1 << " at (" << marks[k].x << ", " << marks[k].y << "), the ball at (" << ball.x << ", "
          << ball.y << ")";
    }
  }
}

// Runs frames until `done` holds, at most `limit` of them; returns how many it ran.
template <class Done>
int FramesUntil(BallRoom& room, Done done, int limit = 500) {
  int frames = 0;
  for (; !done() && frames < limit; ++frames) room.Run(1);
  return frames;
}

struct LandingCase {
  const char* what;
  sb::Vec2 ballAt;
  std::optional<sb::Vec2> thrown;  // the ball's velocity after its first frame
  std::optional<sb::Vec2> drag;    // a launch from the floor once it rests
};

// Wherever the ball comes down on a flat floor, it stops within about a second of touching
// it and stays stopped: no creeping along the floor.
TEST(BallFeel, ComesToRestOnAFlatFloorWithinASecondOfLanding) {
  const LandingCase cases[] = {
      {"dropped", {0, 5}, std::nullopt, std::nullopt},
      {"thrown sideways from above", {0, 8}, sb::Vec2{30, 0}, std::nullopt},
      {"thrown fast and low", {0, 3}, sb::Vec2{-60, -10}, std::nullopt},
      {"a gentle hop", {0, 1}, std::nullopt, sb::Vec2{-2, -3}},
      {"a half power arc", {0, 1}, std::nullopt, sb::Vec2{7, -7}},
      {"a full power arc", {0, 1}, std::nullopt, sb::Vec2{-14.142f, -14.142f}},
  };
  for (const LandingCase& c : cases) {
    SCOPED_TRACE(c.what);
    BallRoom room(c.ballAt, nlohmann::json::object(), Layout::LongFloor);
    auto* collider = room.Ball().GetComponent<sb::CircleCollider2D>();
    auto onFloor = [&] { return collider->IsTouching(room.Floor()); };
    room.Run(1);
    if (c.thrown) room.Body().SetVelocity(*c.thrown);
    if (c.drag) {
      room.Run(kSettleFrames);
      room.Launch({0, 0}, *c.drag);
      FramesUntil(room, [&] { return !onFloor(); });
    }
    FramesUntil(room, onFloor);
    ASSERT_TRUE(onFloor()) << "the ball never landed";
    const int toRest = FramesUntil(room, [&] { return room.Body().velocity().Magnitude() < kRestSpeed; });
    EXPECT_LE(static_cast<float>(toRest) * kStep, 1.2f) << "still moving at " << room.Body().velocity().Magnitude();
    const sb::Vec3 rest = room.Ball().Position();
    room.Run(50);
    EXPECT_LT(room.Body().velocity().Magnitude(), kRestSpeed) << "moving again";
    EXPECT_NEAR(room.Ball().Position().x, rest.x, 0.05f) << "creeping";
  }
}

// The centre of a ball resting on the ramp above the point `x` of its slope.
sb::Vec2 OnTheRamp(float x) {
  const float slope = player_test::kRampDegrees * std::numbers::pi_v<float> / 180;
  const sb::Vec2 surface{x, (player_test::kRampFootX - x) * std::tan(slope)};
  return surface + sb::Vec2{std::sin(slope), std::cos(slope)} * player_test::kBallRadius;
}

// A ball on a ramp goes down it, whether it was left there or came down on it, never stops
// on the slope, and comes to rest on the floor at the ramp's foot within three seconds.
TEST(BallFeel, GoesDownARampAndRestsAtItsFoot) {
  const LandingCase cases[] = {
      {"left high on the ramp", OnTheRamp(-26), std::nullopt, std::nullopt},
      {"left just above the foot", OnTheRamp(-13), std::nullopt, std::nullopt},
      {"dropped onto the ramp", {-24, 18}, std::nullopt, std::nullopt},
      {"thrown up against the ramp", {-6, 16}, sb::Vec2{-30, 0}, std::nullopt},
      {"a hop from the floor onto the ramp", {0, player_test::kBallRadius}, std::nullopt, sb::Vec2{9, -9}},
  };
  constexpr int kMostFrames = 3 * 50;  // three seconds
  for (const LandingCase& c : cases) {
    SCOPED_TRACE(c.what);
    BallRoom room(c.ballAt, nlohmann::json::object(), Layout::Ramp);
    room.Run(1);
    if (c.thrown) room.Body().SetVelocity(*c.thrown);
    if (c.drag) {
      room.Run(kSettleFrames);
      room.Launch({0, 0}, *c.drag);
    }
    auto resting = [&] { return room.Body().velocity().Magnitude() < kRestSpeed; };
    int frame = 0;
    for (; frame < kMostFrames && !(resting() && room.Ball().Position().x > player_test::kRampFootX); ++frame) {
      room.Run(1);
      ASSERT_FALSE(resting() && room.Ball().Position().x < player_test::kRampFootX)
          << "stopped on the slope at x = " << room.Ball().Position().x << ", frame " << frame;
    }
    EXPECT_LT(frame, kMostFrames) << "still going at x = " << room.Ball().Position().x;
    EXPECT_TRUE(room.Ball().GetComponent<sb::CircleCollider2D>()->IsTouching(room.Floor()));
    const sb::Vec3 rest = room.Ball().Position();
    room.Run(50);
    EXPECT_LT(room.Body().velocity().Magnitude(), kRestSpeed) << "moving again";
    EXPECT_NEAR(room.Ball().Position().x, rest.x, 0.05f) << "creeping";
  }
}

}  // namespace
