/*
 * Runs the Mechanisms level at 60 frames a second and checks its hazards where the scene places
 * them. A fixture loads the scene, counts destroy-player events and finds the ball by its tag. One
 * test compares positions around a restart broadcast; the other holds the ball in a hazard's way
 * until it dies or ten seconds have passed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/core/game_events.h"
#include "platform/physics/rigidbody_2d.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

constexpr double kFrame = 1.0 / 60;

// The showcase level as the game runs it.
class Mechanisms {
 public:
  Mechanisms() {
    // Set before the scene loads, so that a death in the very first frame counts too.
    test->events().SetTrace([this](const std::string& name, const nlohmann::json&) {
      if (name == game::events::kDestroyPlayer) ++deaths;
    });
    test->scenes().LoadSceneNow("Mechanisms");
    test.RunFrames(1, kFrame);
    ball = testing_support::FindRootTagged(test->world(), "Player");
  }
  sb::GameObject& Placed(const std::string& name) { return *test->world().Find("Map/Mechanisms/" + name); }
  void PutBall(sb::Vec3 at) {
    ball->SetPosition(at);
    ball->GetComponent<sb::Rigidbody2D>()->SetVelocity({0, 0});
  }

  // Declared ahead of the engine, so it is destroyed after it: the trace writes here through
  // `this`.
  int deaths = 0;
  TestEngine test;
  sb::GameObject* ball = nullptr;
};

TEST(MechanismsLevel, RestartPutsEverySawAndTheMoverBackWhereTheyStarted) {
  Mechanisms level;
  std::map<std::string, sb::Vec3> start;
  for (const char* name : {"SawLoop", "SawOpen", "SawMover"}) start[name] = level.Placed(name).Position();
  level.test.RunFrames(360, kFrame);
  for (auto& [name, at] : start) EXPECT_GT((level.Placed(name).Position() - at).Magnitude(), 2) << name << " moved";
  level.test->events().Broadcast(game::events::kRestart);
  // No frame runs after the broadcast, so the restart itself must have put them back, exactly.
  for (auto& [name, at] : start) EXPECT_EQ(level.Placed(name).Position(), at) << name;
  level.test.RunFrames(240, kFrame);
  for (auto& [name, at] : start) EXPECT_GT((level.Placed(name).Position() - at).Magnitude(), 2) << name << " moves again";
}

// Into the continuous beam, in front of a gun, under the stream of enemy balls: each kills.
TEST(MechanismsLevel, EveryKillingHazardKillsTheBall) {
  struct Case {
    const char* what;
    const char* hazard;
    sb::Vec3 offset;  // from the hazard
  };
  const Case cases[] = {
      {"the continuous laser's beam", "LaserBeam", {-10, 0, 0}},
      {"the pulsed laser's beam", "LaserPulsed", {10, 0, 0}},
      {"a gun's line of fire", "Gun", {-6, 0, 0}},
      {"the enemy balls' stream", "EnemySpawner", {0, -8, 0}},
      {"a saw on its road", "SawLoop", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mechanisms level;
    bool killed = false;
    for (int frame = 0; frame < 600 && !killed; ++frame) {
      if (level.ball->ActiveInHierarchy()) {
        // Placed afresh before each frame, because a saw moves on and the ball would otherwise be
        // carried out of the hazard's way.
        level.PutBall(level.Placed(c.hazard).Position() + c.offset);
        level.ball->GetComponent<sb::Rigidbody2D>()->SetGravityScale(0);
      }
      level.test.RunFrames(1, kFrame);
      killed = level.deaths > 0;
    }
    EXPECT_TRUE(killed);
  }
}

}  // namespace
