/*
 * Runs small scenes of spawners, destroyer fields and player balls, and checks when enemy balls
 * are released, reused and deadly. The JSON helpers supply scene objects, which EnemyLevel loads
 * and advances by game time. It samples the root objects after each frame to record releases and
 * counts deaths from the event trace, and the tests assert mostly on those records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/core/game_events.h"
#include "platform/physics/rigidbody_2d.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

const std::string kThreeBalls =
    R"(["Prefabs/Hazards/EnemyBall_1", "Prefabs/Hazards/EnemyBall_2", "Prefabs/Hazards/EnemyBall_3"])";

// The list is JSON array text, spliced in unescaped. std::to_string writes y as a plain decimal,
// -6 becoming -6.000000, which JSON accepts.
std::string SpawnerJson(const std::string& list, float y = 0) {
  return R"({"template": "Prefabs/Hazards/EnemySpawner", "name": "Spawner", "position": [0, )" + std::to_string(y) +
         R"(], "overrides": {"SpawnerEnemyBall": {"m_list_spawn": )" + list + "}}}";
}

std::string FieldJson(float y) {
  return R"({"template": "Prefabs/Hazards/DestroyerField", "name": "Field", "position": [0, )" + std::to_string(y) + "]}";
}

// The engine in test is declared last so that it is destroyed first, while the counter its event
// trace writes to still exists.
class EnemyLevel {
 public:
  explicit EnemyLevel(const std::string& objects) {
    test->log().SetCapture(true);
    test->events().SetTrace([this](const std::string& name, const nlohmann::json&) {
      if (name == game::events::kDestroyPlayer) ++deaths;
    });
    test.LoadSceneJson("Enemies", R"({"objects": [)" + objects + "]}");
  }
  // Each release: the time and the name of the copy that turned active.
  void Run(double until) {
    // The limit is a point in game time, not a duration: Run(3) then Run(7) plays four more
    // seconds. The tolerance keeps rounding in the summed frame times from adding a frame.
    while (test->time().GameTime() < until - 1e-6) {
      test.RunFrames(1);
      for (auto& root : test->world().Roots()) {
        // An object not seen before starts as false, so a copy already active counts as a release.
        // A pooled ball turning active again adds another entry with the same pointer.
        bool& was = active[root.get()];
        if (root->CompareTag("Enemy") && root->activeSelf() && !was)
          releases.push_back({test->time().GameTime(), root->name(), root.get()});
        was = root->activeSelf();
      }
    }
  }
  int Count(const std::string& name) {
    return static_cast<int>(std::count_if(test->world().Roots().begin(), test->world().Roots().end(),
                                          [&](auto& r) { return r->name() == name; }));
  }
  struct Release {
    double time;
    std::string name;
    sb::GameObject* object;
  };
  std::vector<Release> releases;
  std::map<const sb::GameObject*, bool> active;
  int deaths = 0;
  TestEngine test;
};

TEST(EnemySpawner, ReleasesItsListInOrderHalfASecondInThenEveryThree) {
  EnemyLevel level(SpawnerJson(kThreeBalls));
  level.Run(10);
  // Releases fall at 0.5, 3.5, 6.5 and 9.5 seconds; the fourth starts the list over, and a fifth
  // would come at 12.5.
  ASSERT_EQ(level.releases.size(), 4u);
  const char* names[] = {"EnemyBall_1", "EnemyBall_2", "EnemyBall_3", "EnemyBall_1"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(level.releases[i].name, names[i]);
    EXPECT_NEAR(level.releases[i].time, 0.5 + 3.0 * i, 0.03) << i;
    EXPECT_TRUE(level.releases[i].object->CompareTag("Enemy"));
  }
}

TEST(EnemySpawner, WithAnEmptyListReleasesNothingAndSaysSo) {
  EnemyLevel level(SpawnerJson("[]"));
  level.Run(8);
  EXPECT_TRUE(level.releases.empty());
  const auto& lines = level.test->log().Captured();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("warning") != std::string::npos && line.find("Spawner") != std::string::npos &&
           line.find("m_list_spawn is empty") != std::string::npos;
  }));
}

TEST(DestroyerField, EndsEnemyBallsWithABurstAndTheSpawnerReleasesThemAgain) {
  EnemyLevel level(SpawnerJson(R"(["Prefabs/Hazards/EnemyBall_1"])") + ", " + FieldJson(-6));
  level.Run(3);
  ASSERT_EQ(level.releases.size(), 1u);
  sb::GameObject* ball = level.releases[0].object;
  EXPECT_FALSE(ball->activeSelf()) << "back in the pool";
  EXPECT_EQ(level.Count("EnemyBurst"), 1);
  // Releases at 3.5 and 6.5 join the first one.
  level.Run(7);
  ASSERT_EQ(level.releases.size(), 3u);
  EXPECT_EQ(level.releases[2].object, ball) << "the same ball is released again";
  EXPECT_EQ(level.Count("EnemyBall_1"), 1);
}

TEST(EnemySpawner, ABallReleasedAgainLeavesThePipeFromRest) {
  EnemyLevel level(SpawnerJson(R"(["Prefabs/Hazards/EnemyBall_1"])") + ", " + FieldJson(-6));
  // Stops about 0.02 seconds after the release due at 6.5, before gravity can add much speed, so a
  // fast ball here would have kept its earlier velocity.
  level.Run(6.52);
  ASSERT_EQ(level.releases.size(), 3u);
  ASSERT_EQ(level.releases[2].object, level.releases[0].object) << "the swallowed ball, released again";
  auto* body = level.releases[2].object->GetComponent<sb::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_LT(body->velocity().Magnitude(), 1.0f) << "it fell into the field at several units a second";
  EXPECT_NEAR(level.releases[2].object->Position().y, 0, 0.1);
}

// A replay takes back the released balls, with no burst; the spawner keeps its own time.
TEST(EnemySpawner, AReplayReturnsItsReleasedBallsAndReleasesOnTime) {
  EnemyLevel level(SpawnerJson(kThreeBalls));
  level.Run(4);
  ASSERT_EQ(level.releases.size(), 2u);
  level.test->events().Broadcast(game::events::kRestart);
  // Checked before another frame runs, so the balls must go back during the broadcast itself.
  for (const auto& release : level.releases) EXPECT_FALSE(release.object->activeSelf()) << release.name;
  EXPECT_EQ(level.Count("EnemyBurst"), 0);
  level.Run(7);
  // A timer restarted at 4 would release at 4.5 instead of 6.5, and a list started over would give
  // EnemyBall_1.
  ASSERT_EQ(level.releases.size(), 3u);
  EXPECT_EQ(level.releases[2].name, "EnemyBall_3");
  EXPECT_NEAR(level.releases[2].time, 6.5, 0.03);
}

TEST(DestroyerField, LeavesEverythingButEnemyBallsAlone) {
  const std::string ball = R"({"name": "Ball", "tag": "Player", "position": [0, 0], "components": [
      {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 1}, {"type": "DamagePlayer"}]})";
  EnemyLevel level(ball + ", " + FieldJson(-4));
  level.Run(2);
  EXPECT_EQ(level.deaths, 0);
  // Two units below the field's position, so the ball has passed it and not come to rest there.
  EXPECT_LT(level.test->world().Find("Ball")->Position().y, -6) << "the ball fell through the field";
  EXPECT_TRUE(level.test->world().Find("Ball")->activeSelf());
}

TEST(EnemyBall, KillsTheBallItFallsOn) {
  // Without gravity the ball stays at -4, below the spawner; the release at 0.5 leaves 1.5 seconds
  // for the fall.
  const std::string ball = R"({"name": "Ball", "tag": "Player", "position": [0, -4], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 1}, {"type": "DamagePlayer"}]})";
  EnemyLevel level(SpawnerJson(R"(["Prefabs/Hazards/EnemyBall_2"])") + ", " + ball);
  level.Run(2);
  EXPECT_EQ(level.deaths, 1);
}

}  // namespace
