/*
 * Drops a ball onto a hazard and checks whether the contact kills it, once and not too early. Each
 * case joins one hazard's component list and one ball object into scene JSON and loads it into an
 * engine of its own. A trace on the event bus counts the deaths and notes the ball's height at
 * that moment. After 60 frames the count, the ball's active state and that height are compared
 * with the case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/core/game_events.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

// A ball dropped from 3 units onto a 6 × 1 hazard whose top is at y = 0.5.
constexpr float kHazardTop = 0.5f;

// The radius must stay equal to the 0.5 that the trace handler subtracts from the ball's centre to
// get its bottom.
const std::string kBody = R"({"type": "Rigidbody2D", "mass": 1}, {"type": "CircleCollider2D", "radius": 0.5})";
const std::string kSolidBall = R"({"name": "Ball", "tag": "Player", "position": [0, 3], "components": [)" + kBody +
                               R"(, {"type": "DamagePlayer"}]})";
// A wide sensor on the ball's own object, as a pickup radius would be.
const std::string kBallWithSensor = R"({"name": "Ball", "tag": "Player", "position": [0, 3], "components": [)" + kBody +
                                    R"(, {"type": "CircleCollider2D", "radius": 2, "isTrigger": true},
                                       {"type": "DamagePlayer"}]})";
// This ball keeps DamagePlayer and lacks only the tag; the next one has the tag and lacks only
// DamagePlayer, so each condition is tested alone.
const std::string kUntaggedBall =
    R"({"name": "Ball", "position": [0, 3], "components": [)" + kBody + R"(, {"type": "DamagePlayer"}]})";
const std::string kPlayerWithoutDamage =
    R"({"name": "Ball", "tag": "Player", "position": [0, 3], "components": [)" + kBody + "]}";

const std::string kTriggerArea = R"({"type": "BoxCollider2D", "size": [6, 1], "isTrigger": true}, {"type": "Enemy"})";
const std::string kSolidHazard = R"({"type": "BoxCollider2D", "size": [6, 1]}, {"type": "EnemyObject"})";

struct ContactCase {
  const char* what;
  const std::string& hazard;
  const std::string& ball;
  bool kills;
};

TEST(ContactHazards, KillOnlyTheBallsSolidColliderThroughDamagePlayer) {
  const ContactCase cases[] = {
      {"a trigger area and the ball", kTriggerArea, kSolidBall, true},
      {"a trigger area and the ball's wide sensor: only its solid collider counts", kTriggerArea, kBallWithSensor, true},
      {"a trigger area and an untagged ball", kTriggerArea, kUntaggedBall, false},
      {"a trigger area and a \"Player\" without DamagePlayer", kTriggerArea, kPlayerWithoutDamage, false},
      {"a solid hazard and the ball", kSolidHazard, kSolidBall, true},
      {"a solid hazard and the ball with a wide sensor", kSolidHazard, kBallWithSensor, true},
      {"a solid hazard and an untagged ball", kSolidHazard, kUntaggedBall, false},
      {"a solid hazard and a \"Player\" without DamagePlayer", kSolidHazard, kPlayerWithoutDamage, false},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestEngine test;
    test.LoadSceneJson("Hazard", R"({"objects": [{"name": "Hazard", "components": [)" + c.hazard + "]}, " + c.ball + "]}");
    sb::GameObject* ball = test->world().Find("Ball");
    int deaths = 0;
    std::optional<float> ballBottomAtDeath;
    test->events().SetTrace([&](const std::string& name, const nlohmann::json&) {
      if (name != game::events::kDestroyPlayer) return;
      // Counting, rather than setting a flag, makes a second death from the same fall fail the
      // check below.
      ++deaths;
      ballBottomAtDeath = ball->Position().y - 0.5f;
    });
    test.RunFrames(60);
    EXPECT_EQ(deaths, c.kills ? 1 : 0);
    EXPECT_EQ(ball->ActiveInHierarchy(), !c.kills);
    // One step of the fall is about 0.15 units at that speed.
    if (ballBottomAtDeath) {
      // This tells the solid collider from the sensor. The sensor of radius 2 reaches the hazard's
      // top with the ball's centre at 2.5 and its bottom at 2.0, far above the limit of 0.7, so a
      // death it caused would fail here.
      EXPECT_LT(*ballBottomAtDeath, kHazardTop + 0.2f) << "killed before it touched";
    }
  }
}

}  // namespace
