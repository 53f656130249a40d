#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/game_events.h"
#include "game/core/saved_keys.h"
#include "game/level/auto_follow_cam_script.h"
#include "platform/input/input.h"
#include "platform/input/touch_script.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "game/player/damage_player.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

constexpr float kHalfView = 42.633377f;  // a 9:16 screen
constexpr float kMapBottom = -280;
constexpr double kFrame = 1.0 / 60;

// The Playground level as the game runs it, with every broadcast event noted by name.
class Playground {
 public:
  explicit Playground(std::optional<std::string> skin = std::nullopt) {
    if (skin) test->store().SetString(game::keys::kCurrBall, *skin);
    test->events().SetTrace([this](const std::string& name, const nlohmann::json&) { events.push_back(name); });
    test->scenes().LoadSceneNow("Playground");
    test.RunFrames(1, kFrame);
  }

  int Count(const std::string& event) { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
  sb::GameObject& Objects() { return *test->world().Find("Map/Objects"); }
  sb::GameObject& Spawner() { return *Objects().Find("SpawnerPlayer"); }
  sb::GameObject* Ball() { return testing_support::FindRootTagged(test->world(), "Player"); }
  sb::GameObject& Rig() { return *test->world().Find("CameraRig"); }
  game::AutoFollowCamScript& Camera() { return *Rig().GetComponent<game::AutoFollowCamScript>(); }
  // The lowest of the placed objects of that name: the one on the floor, near the spawner.
  sb::GameObject& LowestPlaced(const std::string& name) {
    sb::GameObject* lowest = nullptr;
    for (auto& child : Objects().Children())
      if (child->name() == name && (!lowest || child->Position().y < lowest->Position().y)) lowest = child.get();
    return *lowest;
  }
  void PlaceBall(sb::Vec3 at) {
    Ball()->SetPosition(at);
    Ball()->GetComponent<sb::Rigidbody2D>()->SetVelocity({0, 0});
  }
  void PlayTouches(const std::string& lines) {
    std::istringstream in(lines);
    test->Get<sb::Input>().UseScript(sb::TouchScript::Parse(in, "touches.jsonl"));
  }

  TestEngine test;
  std::vector<std::string> events;
};

void ExpectBallBackAtTheSpawner(Playground& level) {
  sb::GameObject* ball = level.Ball();
  EXPECT_TRUE(ball->ActiveInHierarchy());
  EXPECT_EQ(ball->Position(), level.Spawner().Position());
  EXPECT_EQ(ball->GetComponent<sb::Rigidbody2D>()->velocity(), sb::Vec2(0, 0));
  EXPECT_EQ(level.Camera().Target(), ball) << "the camera follows the ball again";
}

struct SkinCase {
  const char* what;
  std::optional<std::string> stored;
  const char* made;
};

TEST(PlaygroundSpawner, MakesTheChosenBallAtItsPlaceAndHandsItToTheCamera) {
  const SkinCase cases[] = {
      {"no skin stored", std::nullopt, "PlayerBall_v3"},
      {"a stored skin", "PlayerBall_cat", "PlayerBall_cat"},
      {"a skin without a template", "PlayerBall_gold", "PlayerBall_v3"},
      {"a name that leaves the skin folder", "../Hazards/Spike", "PlayerBall_v3"},
  };
  for (const SkinCase& c : cases) {
    SCOPED_TRACE(c.what);
    Playground level(c.stored);
    sb::GameObject* ball = level.Ball();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->name(), c.made);
    EXPECT_EQ(ball->Parent(), nullptr) << "made at the scene's root";
    EXPECT_EQ(ball->Position(), level.Spawner().Position());
    EXPECT_LT(level.Spawner().Position().y, kMapBottom + 10) << "the ball starts near the bottom";
    EXPECT_EQ(level.Count(game::events::kSetTrsfToCam.name), 1);
    EXPECT_EQ(level.Camera().Target(), ball);
  }
}

// Dropped onto a hazard, the ball dies once; "Restart" brings it back.
TEST(PlaygroundHazards, KillTheBallOnceOnContactAndRestartBringsItBack) {
  for (const char* hazard : {"Spike", "Saw"}) {
    SCOPED_TRACE(hazard);
    Playground level;
    const sb::Vec3 at = level.LowestPlaced(hazard).Position();
    level.PlaceBall({at.x, at.y + 2.5f, 0});
    level.test.RunFrames(30, kFrame);
    EXPECT_EQ(level.Count(game::events::kDestroyPlayer.name), 1);
    EXPECT_FALSE(level.Ball()->ActiveInHierarchy());

    level.test->events().Broadcast(game::events::kRestart);
    ExpectBallBackAtTheSpawner(level);
    EXPECT_EQ(level.Count(game::events::kSetTrsfToCam.name), 2);
    level.test.RunFrames(30, kFrame);
    EXPECT_EQ(level.Count(game::events::kDestroyPlayer.name), 1) << "the spawner is a safe place";
  }
}

struct PlaceCase {
  const char* what;
  sb::Vec3 ball;
  float rigY;
};

// The ball rests at each place; the camera settles on it vertically, never sideways, and the
// view never leaves the map on the way.
TEST(PlaygroundCamera, FollowsTheBallVerticallyWithinTheMap) {
  Playground level;
  ASSERT_FLOAT_EQ(level.Camera().m_map_heigth, kMapBottom);
  ASSERT_FLOAT_EQ(level.Camera().m_map_y, 0);
  const PlaceCase cases[] = {
      {"a ledge half way up", {7, -128.5f, 0}, -128.5f},  // resting on its top, y = -130
      {"the top ledge: the view's top on the map's top", {39, -11, 0}, -kHalfView},
      {"the spawner on the floor: the view's bottom on the map's bottom", level.Spawner().Position(),
       kMapBottom + kHalfView},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    level.PlaceBall(c.ball);
    for (int frame = 0; frame < 120; ++frame) {
      level.test.RunFrames(1, kFrame);
      const sb::Vec3 rig = level.Rig().Position();
      ASSERT_EQ(rig.x, 24) << "frame " << frame;
      ASSERT_LE(rig.y + kHalfView, 1e-3f) << "frame " << frame;
      ASSERT_GE(rig.y - kHalfView, kMapBottom - 1e-3f) << "frame " << frame;
    }
    // The follow stalls once a step would be under half a pixel: 0.15 units at 60 frames a second.
    EXPECT_NEAR(level.Rig().Position().y, c.rigY, 0.16f);
  }
  EXPECT_EQ(level.Count(game::events::kDestroyPlayer.name), 0);
}

// A drag down and to the left slings the ball up and to the right, as a player would; the
// camera rises with it, and the same drag gives the same flight. From the ledge half way up,
// where the view is not held by the map's bottom.
TEST(PlaygroundLaunch, ADragSlingsTheBallUpAndTheCameraRisesWithIt) {
  uint64_t hashes[2] = {};
  for (uint64_t& hash : hashes) {
    Playground level;
    level.PlaceBall({7, -129, 0});
    level.test.RunFrames(60, kFrame);
    level.PlayTouches(R"({"frame": 70, "drag": {"from": [270, 400], "to": [200, 150], "frames": 10}})");
    const sb::Vec3 start = level.Ball()->Position();
    const float restingRig = level.Rig().Position().y;
    float highestBall = start.y, highestRig = restingRig;
    for (int frame = 0; frame < 60; ++frame) {
      level.test.RunFrames(1, kFrame);
      highestBall = std::max(highestBall, level.Ball()->Position().y);
      highestRig = std::max(highestRig, level.Rig().Position().y);
    }
    EXPECT_GT(highestBall - start.y, 10);
    EXPECT_GT(highestRig - restingRig, 5);
    EXPECT_GT(level.Ball()->Position().x, start.x);
    hash = level.test->Get<sb::Physics2D>().StateHash();
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
