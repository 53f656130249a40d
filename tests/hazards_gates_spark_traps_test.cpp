#include <gtest/gtest.h>

#include <string>

#include "game/core/game_events.h"
#include "platform/anim/animator.h"
#include "platform/scene/object_template.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

// The trap hangs from a ceiling whose underside is y = 20; the floor's top is y = 0. Its
// area reaches down to y = 7.
std::string TrapScene(const std::string& trapOverrides) {
  // The overrides are pasted in as a JSON object, so a trap without changes needs "{}" and not an
  // empty text.
  return R"({"objects": [
    {"name": "Ceiling", "position": [0, 21], "components": [{"type": "BoxCollider2D", "size": [20, 2]}]},
    {"name": "Floor", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [20, 2]}]},
    {"template": "Prefabs/Mechanisms/SparkTrap", "name": "Trap", "position": [0, 20], "overrides": )" +
         trapOverrides + R"(},
    {"name": "Ball", "tag": "Player", "position": [30, 30], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 1},
      {"type": "DamagePlayer"}]}
  ]})";
}

class SparkTrap {
 public:
  explicit SparkTrap(const std::string& trapOverrides = "{}") {
    test->events().SetTrace([this](const std::string& name, const nlohmann::json&) {
      if (name == game::events::kDestroyPlayer) ++deaths;
    });
    test.LoadSceneJson("Trap", TrapScene(trapOverrides));
    test.RunFrames(1);
    // The pool is asked for its free count by this template pointer.
    spark = test->resources().Load<sb::ObjectTemplate>("Prefabs/Mechanisms/Spark");
  }
  sb::Animator& Animator() { return *test->world().Find("Trap")->GetComponent<sb::Animator>(); }
  sb::GameObject& Ball() { return *test->world().Find("Ball"); }
  // The ball enters the area beside the spark's path, and leaves it.
  void EnterBeside() {
    // With radius 1 the ball reaches left to x = 1.1, so it is inside the area but clear of a
    // spark falling at x = 0.
    Ball().SetPosition({2.1f, 12, 0});
    test.RunFrames(2);
    // Leaving matters: without it the next call would not be a new entry.
    Ball().SetPosition({30, 30, 0});
    test.RunFrames(1);
  }
  int SparksFalling() { return Count("Spark"); }
  int Bursts() { return Count("SparkBurst"); }
  // Skips inactive roots, so a spark that lies in the pool is not counted as falling.
  int Count(const std::string& name) {
    int n = 0;
    for (auto& root : test->world().Roots())
      if (root->name() == name && root->ActiveInHierarchy()) ++n;
    return n;
  }
  // Takes a frame as 0.02 s and rounds to the nearest whole frame: 0.5 s gives 25.
  void RunSeconds(float seconds) { test.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f)); }

  TestEngine test;
  std::shared_ptr<const sb::ObjectTemplate> spark;
  int deaths = 0;
};

TEST(SparkTrap, HidesDropsASparkAndShowsItselfAgainFiveSecondsLater) {
  SparkTrap trap;
  EXPECT_TRUE(trap.Animator().IsInState("Shown"));
  trap.EnterBeside();
  EXPECT_TRUE(trap.Animator().IsInState("Hide"));
  EXPECT_EQ(trap.SparksFalling(), 1);
  trap.RunSeconds(0.5f);
  EXPECT_TRUE(trap.Animator().IsInState("Hidden"));

  // About 1.1 s to fall 19 units at three times gravity; then it bursts on the floor.
  int frames = 0;
  while (trap.SparksFalling() > 0 && frames++ < 100) trap.test.RunFrames(1);
  // The loop above stops after about 100 frames, so a spark that never ends fails here instead of
  // hanging the test.
  EXPECT_NEAR(trap.test->time().GameTime(), 1.2, 0.15);
  EXPECT_EQ(trap.test->pool().FreeCount(trap.spark.get()), 1u) << "the spark went back to the pool";
  EXPECT_EQ(trap.Bursts(), 1);
  trap.RunSeconds(0.5f);
  EXPECT_EQ(trap.Bursts(), 0) << "the burst returns itself at its animation's end";

  // Runs up to 4.94 s of game time, whatever the fall took: just short of five seconds after the
  // entry. The next 0.1 s crosses that point.
  trap.RunSeconds(4.94f - static_cast<float>(trap.test->time().GameTime()));
  EXPECT_TRUE(trap.Animator().IsInState("Hidden"));
  trap.RunSeconds(0.1f);
  EXPECT_TRUE(trap.Animator().IsInState("Show"));
  trap.RunSeconds(0.5f);
  EXPECT_TRUE(trap.Animator().IsInState("Shown"));
  EXPECT_EQ(trap.deaths, 0);

  trap.EnterBeside();
  EXPECT_EQ(trap.SparksFalling(), 1);
  // One spark falling and none free means that the pooled one was used.
  EXPECT_EQ(trap.test->pool().FreeCount(trap.spark.get()), 0u) << "the same spark, taken again";
}

TEST(SparkTrap, ASparkFallingOnTheBallAtOnceKillsItAndFallsOn) {
  SparkTrap trap;
  trap.Ball().SetPosition({0, 18.7f, 0});  // in the area, touching the spark where it appears
  trap.test.RunFrames(3);
  EXPECT_EQ(trap.deaths, 1);
  EXPECT_FALSE(trap.Ball().ActiveInHierarchy());
  EXPECT_EQ(trap.SparksFalling(), 1) << "the spark was still protected: it does not end on the ball";
  EXPECT_EQ(trap.Bursts(), 0);
  trap.RunSeconds(2);
  // Two seconds are enough for the fall of about 1.1 s.
  EXPECT_EQ(trap.SparksFalling(), 0);
  EXPECT_EQ(trap.test->pool().FreeCount(trap.spark.get()), 1u);
}

// A second entry while hidden drops a second spark; the stale "Hide" does not hide the trap
// again once it has shown itself.
TEST(SparkTrap, TwoEntriesWithinFiveSecondsDropTwoSparks) {
  SparkTrap trap;
  trap.EnterBeside();
  trap.RunSeconds(0.5f);
  trap.EnterBeside();
  EXPECT_EQ(trap.SparksFalling(), 2);
  // The time is then about 0.08 + 0.5 + 0.06 + 5.2 = 5.84 s, more than five seconds after either
  // entry.
  trap.RunSeconds(5.2f);
  EXPECT_TRUE(trap.Animator().IsInState("Show") || trap.Animator().IsInState("Shown"));
  trap.RunSeconds(0.6f);
  EXPECT_TRUE(trap.Animator().IsInState("Shown"));
  // The first spark was still falling at the second entry, so the pool had to supply another one.
  EXPECT_EQ(trap.test->pool().FreeCount(trap.spark.get()), 2u);
}

// A spark that meets nothing solid goes back to its pool when its 5 s of life are over, and a
// replay sends back every spark still falling; neither leaves a burst.
TEST(SparkTrap, ASparkThatMeetsNothingGoesBackAfterItsLifeAndOnAReplay) {
  SparkTrap trap;
  trap.test->world().Find("Floor")->SetActive(false);
  trap.EnterBeside();
  trap.RunSeconds(4.9f);
  EXPECT_EQ(trap.SparksFalling(), 1);
  trap.RunSeconds(0.2f);
  EXPECT_EQ(trap.SparksFalling(), 0);
  EXPECT_EQ(trap.test->pool().FreeCount(trap.spark.get()), 1u);

  trap.EnterBeside();
  trap.RunSeconds(0.5f);
  ASSERT_EQ(trap.SparksFalling(), 1);
  trap.test->events().Broadcast(game::events::kRestart);
  EXPECT_EQ(trap.SparksFalling(), 0);
  EXPECT_EQ(trap.test->pool().FreeCount(trap.spark.get()), 1u);
  EXPECT_EQ(trap.Bursts(), 0);
  EXPECT_EQ(trap.deaths, 0);
}

TEST(SparkTrap, WithoutASparkTemplateItOnlyHides) {
  SparkTrap trap(R"({"Spark2Trigger": {"m_spark_2": null}})");
  trap.EnterBeside();
  EXPECT_EQ(trap.SparksFalling(), 0);
  // Well past the five seconds after which a trap with a spark comes back.
  trap.RunSeconds(8);
  EXPECT_TRUE(trap.Animator().IsInState("Hidden")) << "it never shows itself again";
}

}  // namespace
