#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/game_events.h"
#include "game/hazards/enemy_move_to_point.h"
#include "platform/physics/rigidbody_2d.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;
using game::EnemyMoveToPoint;
using game::StateMove;

// A placed mover at the origin with an authored target, noting every state it reports.
class MoverLevel {
 public:
  MoverLevel(sb::Vec3 target, const std::string& state = "MOTION") {
    test.LoadSceneJson("Mover", R"({"objects": [{"name": "Mover", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 0.5},
        {"type": "EnemyMoveToPoint", "m_state_move": ")" + state + R"(", "m_target_point": [)" +
                        std::to_string(target.x) + ", " + std::to_string(target.y) + ", " + std::to_string(target.z) +
                        "]}]}]}");
    object = test->world().Find("Mover");
    // Added after the load, so a state taken up while loading is not in the list; `this` is the
    // key by which the listener can be removed.
    Mover().EventStateChanged.Add(this, [this](StateMove s) { notices.push_back(s); });
  }
  EnemyMoveToPoint& Mover() { return *object->GetComponent<EnemyMoveToPoint>(); }
  sb::Rigidbody2D& Body() { return *object->GetComponent<sb::Rigidbody2D>(); }

  std::vector<StateMove> notices;  // outlives the engine, which still notifies as it shuts down
  TestEngine test;
  sb::GameObject* object = nullptr;
};

TEST(PointMover, ArrivesWithinItsStopDistanceKeepingItsLastVelocity) {
  struct Case {
    const char* what;
    sb::Vec3 target;
    sb::Vec2 velocity;  // after the first physics step
  };
  // At 0.5 away the mover already counts as arrived, so the limit is inclusive, yet the body keeps
  // the 2 units a second it was given. A zero distance has no direction and must give zero
  // velocity.
  const Case cases[] = {
      {"a target exactly the stop distance away", {0.5f, 0, 0}, {2, 0}},
      {"a target at its own position", {0, 0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoverLevel level(c.target);
    level.test.RunFrames(1);
    EXPECT_EQ(level.notices, std::vector<StateMove>{StateMove::IDLE});
    EXPECT_EQ(level.Mover().m_state_move, StateMove::IDLE);
    EXPECT_EQ(level.Body().velocity(), c.velocity);
  }
}

TEST(PointMover, CountsADepthDifferenceInItsDirectionAndArrival) {
  MoverLevel level({3, 0, 4});  // 5 away, 3 of it across
  level.test.RunFrames(1);
  EXPECT_NEAR(level.Body().velocity().x, 2 * 3.f / 5, 0.001f) << "slower across the screen than its speed";
  // The body moves only across the screen, so the depth gap of 4 stays above the stop distance of
  // 0.5 however long this runs.
  level.test.RunFrames(200);
  EXPECT_EQ(level.Mover().m_state_move, StateMove::MOTION) << "a depth beyond the stop distance never arrives";
}

TEST(PointMover, RestartPutsAPlacedMoverBackToTravelAgain) {
  MoverLevel level({10, 0, 0});
  level.test.RunFrames(50);  // a second at 2 units a second
  ASSERT_GT(level.object->Position().x, 1.5f);
  level.test->events().Broadcast(game::events::kRestart);
  EXPECT_EQ(level.object->Position(), sb::Vec3(0, 0, 0));
  EXPECT_EQ(level.Body().velocity(), sb::Vec2(0, 0));
  EXPECT_EQ(level.Mover().m_state_move, StateMove::MOTION);
  EXPECT_EQ(level.Mover().m_target_point, sb::Vec3(10, 0, 0));
  // Six seconds allow 12 units of travel, and the mover needs 9.5 to come within 0.5 of its
  // target.
  level.test.RunFrames(300);
  EXPECT_EQ(level.Mover().m_state_move, StateMove::IDLE) << "it reaches its target again";
  EXPECT_GT(level.object->Position().x, 9.4f);
}

TEST(PointMover, RestartAfterArrivalStartsTheJourneyOver) {
  MoverLevel level({4, 0, 0});
  level.test.RunFrames(150);
  ASSERT_EQ(level.Mover().m_state_move, StateMove::IDLE);
  level.test->events().Broadcast(game::events::kRestart);
  // 25 frames are 0.5 s, which is 1 unit at speed 2; the tolerance is just over one frame's 0.04.
  level.test.RunFrames(25);
  EXPECT_NEAR(level.object->Position().x, 1, 0.05f);
}

TEST(PointMover, DisablingStopsTheSteeringForGood) {
  MoverLevel level({10, 0, 0});
  level.test.RunFrames(10);
  level.Mover().SetEnabled(false);
  EXPECT_EQ(level.notices.back(), StateMove::IDLE);
  // Zeroed by hand, so that later movement could only come from steering that resumed.
  level.Body().SetVelocity({0, 0});
  level.Mover().SetEnabled(true);
  const sb::Vec3 at = level.object->Position();
  level.test.RunFrames(50);
  EXPECT_EQ(level.object->Position(), at) << "enabling again does not resume the journey";
  EXPECT_EQ(level.notices.back(), StateMove::IDLE);
}

TEST(PointMover, NotifiesEveryCommandEvenWithoutAChange) {
  MoverLevel level({10, 0, 0}, "IDLE");
  level.Mover().stop_move();
  level.Mover().move_to_point({5, 0, 0});
  level.Mover().move_to_point({6, 0, 0});
  // No frame has run, so each notice came from within its command: a stop while idle and a second
  // move both count.
  EXPECT_EQ(level.notices, (std::vector<StateMove>{StateMove::IDLE, StateMove::MOTION, StateMove::MOTION}));
  level.Mover().EventStateChanged.Remove(&level);
  level.Mover().stop_move();
  EXPECT_EQ(level.notices.size(), 3u) << "a removed listener hears nothing";
}

// The level's lift: a platform template steered by a placed mover, heavy enough that a ball on it
// neither slows its ride nor sinks it once it has stopped.
TEST(MovingPlatform, CarriesABallUpToItsTargetAndHoldsItThereUntilARestart) {
  TestEngine test;
  test.LoadSceneJson("Lift", R"({"objects": [
    {"template": "Prefabs/Mechanisms/MovingPlatform", "name": "Lift", "overrides": {"EnemyMoveToPoint":
      {"m_state_move": "MOTION", "m_target_point": [0, 6, 0], "m_speed": 2}}},
    {"name": "Ball", "tag": "Player", "position": [0, 2.1], "components": [
      {"type": "Rigidbody2D", "gravityScale": 9}, {"type": "CircleCollider2D", "radius": 1.5, "friction": 1}]}]})");
  sb::GameObject& lift = *test->world().Find("Lift");
  sb::GameObject& ball = *test->world().Find("Ball");
  test.RunFrames(200);  // 4 s: the 6 units take 3
  EXPECT_NEAR(lift.Position().y, 6, 1) << "at its target";
  EXPECT_NEAR(ball.Position().y, lift.Position().y + 2.1f, 0.1f) << "the ball rode up on it";
  const float stopped = lift.Position().y;
  test.RunFrames(250);
  EXPECT_NEAR(lift.Position().y, stopped, 0.05f) << "the ball's weight does not sink it";
  test->events().Broadcast(game::events::kRestart);
  EXPECT_EQ(lift.Position(), sb::Vec3(0, 0, 0)) << "back at its place to ride again";
}

// A plank on a road: a waypoint road in the open with a heavy plank on it, and what rides it.
std::string RoadStop(const std::string& name, float x, float y, const std::string& kind, float wait) {
  return R"({"template": "Prefabs/Hazards/WayPoint", "name": ")" + name + R"(", "position": [)" + std::to_string(x) +
         ", " + std::to_string(y) + R"(], "overrides": {"WayPoint": {"m_state_way_point": ")" + kind +
         R"(", "m_wait_second": )" + std::to_string(wait) + "}}}";
}

// Level_16's shuttles: a ball landed on the plank goes where the plank goes, and rests with it at
// the far stop while the plank waits there.
TEST(PlatformRoad, CarriesABallAlongItsRoadAndHoldsItStillWhileItWaits) {
  TestEngine test;
  test.LoadSceneJson("Shuttle", R"({"objects": [
    {"template": "Prefabs/Hazards/Road", "name": "Road", "overrides": {"WayPointsManager": {"m_state": "NOTLOOPED"}},
     "children": [)" + RoadStop("P0", 0, 0, "MOVE_NEXT", 0) + ", " + RoadStop("P1", 6, 0, "MOVE_NEXT", 0) + ", " +
                                        RoadStop("P2", 12, 0, "WAIT_AND_MOVE_NEXT", 3) + R"(]},
    {"template": "Prefabs/Mechanisms/PlatformRoad", "name": "Plank", "overrides": {"EnemyMoveToPoint": {"m_speed": 4}}},
    {"name": "Ball", "tag": "Player", "position": [-2, 2.1], "components": [
      {"type": "Rigidbody2D", "gravityScale": 9, "angularDrag": 150}, {"type": "CircleCollider2D", "radius": 1.5, "friction": 1}]}]})");
  sb::GameObject& plank = *test->world().Find("Plank");
  sb::GameObject& ball = *test->world().Find("Ball");
  test.RunFrames(230);  // 0.3 s to find the road, 3 s for the 12 units, a little to settle
  ASSERT_NEAR(plank.Position().x, 12, 1) << "at the far stop";
  EXPECT_NEAR(ball.Position().x - plank.Position().x, -2, 0.75f) << "the ball kept its place on the plank";
  EXPECT_NEAR(ball.Position().y, 2.1f, 0.1f) << "on top of it";
  const sb::Vec3 waiting = ball.Position();
  test.RunFrames(50);
  EXPECT_NEAR((ball.Position() - waiting).Magnitude(), 0, 0.05f) << "still while the plank waits";
  EXPECT_LT(ball.GetComponent<sb::Rigidbody2D>()->velocity().Magnitude(), 0.1f);
}

// Level_16's loop: a plank and a saw on one square road, every corner a wait of the same length,
// keep the side apart they started with, lap after lap.
TEST(PlatformRoad, KeepsItsDistanceFromASawOnTheSameSquareLoop) {
  TestEngine test;
  std::string stops;
  const float corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int i = 0; i < 4; ++i)
    stops += (i ? ", " : "") + RoadStop("C" + std::to_string(i), corners[i][0], corners[i][1], "WAIT_AND_MOVE_NEXT", 1);
  test.LoadSceneJson("Loop", R"({"objects": [
    {"template": "Prefabs/Hazards/Road", "name": "Loop", "children": [)" + stops + R"(]},
    {"template": "Prefabs/Mechanisms/PlatformRoad", "name": "Plank", "overrides": {"EnemyMoveToPoint": {"m_speed": 5}}},
    {"template": "Prefabs/Hazards/SawRoad", "name": "Saw", "position": [10, 0], "overrides": {"EnemyMoveToPoint": {"m_speed": 5}}}]})");
  sb::GameObject& plank = *test->world().Find("Plank");
  sb::GameObject& saw = *test->world().Find("Saw");
  double closest = 1e9;
  for (int frame = 0; frame < 50 * 40; ++frame) {  // 40 s: more than three laps of 12 s
    test.RunFrames(1);
    closest = std::min(closest, static_cast<double>((saw.Position() - plank.Position()).Magnitude()));
  }
  // Halfway along two sides meeting at a corner the two are 10 / sqrt(2) apart; a drift would
  // bring them closer.
  EXPECT_GT(closest, 6.8) << "the saw never closes in on the plank";
  EXPECT_GT(plank.Position().y + plank.Position().x, 0.5f) << "the plank went round: it is not at its first corner";
}

}  // namespace
