/*
 * Loads hazard, decoration and effect templates into a test engine, steps them in frames of 0.02 s
 * and checks when they change state, how far they move and what they broadcast. Animated objects
 * are timed through TimeOfEntry, whose successive calls continue on the same clock, so the
 * expected times in a test are absolute and add up. The last tests cover the object pool: effects
 * going back to it, and its filling from a list in the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/hazards/simple_rotate.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/object_template.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

constexpr double kStep = 0.02;

// Runs frames until the animator enters `state`; the game time then, or -1 within `limit` s.
double TimeOfEntry(TestEngine& test, sb::Animator& animator, const std::string& state, double limit) {
  // The limit counts from this call, while the result is game time since the engine began. One
  // frame runs before the first look, so a state already entered is reported one frame later. A
  // timeout gives -1, which fails every time comparison made with it here.
  const double until = test->time().GameTime() + limit;
  while (test->time().GameTime() < until) {
    test.RunFrames(1, kStep);
    if (animator.IsInState(state)) return test->time().GameTime();
  }
  return -1;
}

TEST(KickingSpike, KicksAfterItsStartDelayAndRestsBetweenKicks) {
  TestEngine test;
  // The start delay of 0.5 s and the first rest of 1 s add up to the first kick at 1.5 s.
  test.LoadSceneJson("Spike", R"({"objects": [{"template": "Prefabs/Hazards/SpikeKick", "name": "Spike",
    "overrides": {"SpikeAnim_1": {"m_start_time": 0.5, "m_time": 1}}}]})");
  auto& animator = *test->world().Find("Spike")->GetComponent<sb::Animator>();
  sb::GameObject& teeth = *test->world().Find("Spike/Teeth");
  // Taken before any frame runs, as the height the teeth must return to once the animator is back
  // in Idle.
  const float restY = teeth.LocalPosition().y;
  // The trigger is set when the task wakes, and the animator takes it in the same frame.
  EXPECT_NEAR(TimeOfEntry(test, animator, "Kick", 3), 1.5, kStep + 1e-6);
  // Five frames bring the kick 0.1 s on, well inside its 0.7 s.
  test.RunFrames(5, kStep);
  EXPECT_GT(teeth.LocalPosition().y, restY + 0.5f) << "the teeth are out";
  // The kick lasts 0.7 s and calls KickEnd, which starts the next rest of 1 s.
  EXPECT_NEAR(TimeOfEntry(test, animator, "Idle", 2), 2.2, kStep + 1e-6);
  EXPECT_FLOAT_EQ(teeth.LocalPosition().y, restY);
  // 2.2 s plus one rest of 1 s: the start delay counts once, not before each kick.
  EXPECT_NEAR(TimeOfEntry(test, animator, "Kick", 3), 3.2, kStep + 1e-6);
}

TEST(KickingSpike, KillsTheBallOnlyWhereItsTeethAre) {
  TestEngine test;
  int deaths = 0;
  // The trace sees each broadcast by name, so deaths are counted without registering a listener.
  test->events().SetTrace([&](const std::string& name, const nlohmann::json&) { deaths += name == "DestroyPlayer"; });
  test.LoadSceneJson("Spike", R"({"objects": [
    {"template": "Prefabs/Hazards/SpikeKick", "name": "Spike", "overrides": {"SpikeAnim_1": {"m_time": 0.5}}},
    {"name": "Ball", "tag": "Player", "position": [0, 4], "components": [
      {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 1}, {"type": "DamagePlayer"}]}]})");
  // One second lets the ball drop from height 4 onto the spike. The count must be exactly 1, so
  // continued contact may not report a second death.
  test.RunFrames(50, kStep);
  EXPECT_EQ(deaths, 1) << "even at rest the tips show above the housing, and they cut";
}

// The bounds are exclusive: the angle has to stay strictly between lowest and highest in every
// frame.
struct TurnCase {
  const char* what;
  float speed;
  float lowest, highest;
};

TEST(Rotator, TurnsItsBodyFromZeroAndWrapsWithTheSignOfItsSpeed) {
  const TurnCase cases[] = {
      {"-90 a second runs down to just above -360, then back towards 0", -90, -360, 0},
      {"45 a second runs up to just below 360", 45, 0, 360},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestEngine test;
    test.LoadSceneJson("Rotator", R"({"objects": [{"template": "Prefabs/Mechanisms/RotatingBar", "name": "Bar",
      "rotation": 30, "overrides": {"SimpleRotate": {"m_speed_rotate": )" + std::to_string(c.speed) + "}}}]}");
    sb::GameObject& bar = *test->world().Find("Bar");
    auto& rotate = *bar.GetComponent<game::SimpleRotate>();
    test.RunFrames(1, kStep);
    // One step gives -1.8 or 0.9 degrees. The object is placed at 30, so an angle that began from
    // its placed rotation would fail here.
    EXPECT_FLOAT_EQ(rotate.m_current_angle, c.speed * kStep) << "from 0, whatever its placed turn";
    bool wrapped = false;
    float previous = rotate.m_current_angle;
    // 500 frames are 10 s, in which the bar turns 900 degrees at -90 a second and 450 at 45,
    // enough for at least one wrap in either case.
    for (int frame = 0; frame < 500; ++frame) {
      test.RunFrames(1, kStep);
      ASSERT_GT(rotate.m_current_angle, c.lowest);
      ASSERT_LT(rotate.m_current_angle, c.highest);
      // A normal step changes the angle by at most 1.8 degrees, so a jump of more than 180 can
      // only be the wrap.
      if (std::fabs(rotate.m_current_angle - previous) > 180) wrapped = true;
      previous = rotate.m_current_angle;
    }
    EXPECT_TRUE(wrapped);
    // The body follows one step behind the angle it was given.
    EXPECT_NEAR(std::remainder(bar.Rotation() - rotate.m_current_angle + c.speed * kStep, 360.f), 0, 0.01f);
  }
}

TEST(ShakingTree, SwaysBetweenItsLimitsAboutItsRestAngle) {
  TestEngine test;
  test.LoadSceneJson("Tree", R"({"objects": [{"template": "Prefabs/Decor/TreePine", "name": "Tree", "rotation": -10}]})");
  sb::GameObject& tree = *test->world().Find("Tree");
  std::vector<float> angles;
  for (int frame = 0; frame < 600; ++frame) {  // 12 s
    test.RunFrames(1, kStep);
    // fmod keeps the sign of its operand, so 720 is added first: -10 becomes 710 and then 350. The
    // whole sway lies between 344 and 356, clear of the step from 360 to 0, which lets plain
    // minimum and maximum work below.
    angles.push_back(std::fmod(tree.Rotation() + 720, 360.f));
  }
  // Started at the opposite ends so that the first angle replaces both.
  float lowest = 360, highest = 0;
  for (float a : angles) {
    lowest = std::min(lowest, a);
    highest = std::max(highest, a);
  }
  EXPECT_NEAR(lowest, 344, 0.01f) << "the rest angle is 350";
  EXPECT_NEAR(highest, 356, 0.01f);
  // It starts still, at rest, for 0.1 to 1.8 s, then swings to +6 and rests there one swing.
  EXPECT_NEAR(angles[0], 350, 0.01f);
  // The fifth frame ends at 0.1 s, the shortest start delay, so the tree must still be at rest
  // whatever delay it drew.
  EXPECT_NEAR(angles[4], 350, 0.01f);
  int atUpperLimit = 0;
  // Counts the frames of the first 8 s spent within 0.01 degrees of the upper limit; over 100 of
  // them are needed to exceed 2 s.
  for (size_t i = 0; i < 400 && i < angles.size(); ++i) atUpperLimit += std::fabs(angles[i] - 356) < 0.01f;
  EXPECT_GT(atUpperLimit * kStep, 2.0) << "held at +6 for a whole swing before the first swing down";
}

TEST(Garland, PlaysItsThreePatternsInTurnEveryTenSeconds) {
  TestEngine test;
  test.LoadSceneJson("Garland", R"({"objects": [{"template": "Prefabs/Decor/Garland", "name": "Garland"}]})");
  auto& animator = *test->world().Find("Garland")->GetComponent<sb::Animator>();
  // The first pattern is listed again at the end to check that the cycle returns to it after the
  // third. Its first entry is expected at 10 s, so the garland must not already be in it at the
  // start.
  const char* order[] = {"gr_1", "st_1", "st_2", "gr_1"};
  double expected = 10;
  for (const char* state : order) {
    SCOPED_TRACE(state);
    // The limit of 11 s is just longer than the 10 s between patterns, so a missed change is
    // reported as -1 and not taken from a later cycle.
    EXPECT_NEAR(TimeOfEntry(test, animator, state, 11), expected, kStep + 1e-6);
    expected += 10;
  }
}

// An effect returns itself: a particle effect once its particles are gone, an animated one when
// its animation calls Despanw. The pool then holds the same copy for the next spawn.
TEST(PooledEffects, ReturnThemselvesToThePool) {
  struct Case {
    const char* templ;
    int framesToReturn;
  };
  // The frame counts allow 0.34 s and 1 s for the effect to end and go back to the pool.
  const Case cases[] = {{"Prefabs/Mechanisms/SparkBurst", 17}, {"Prefabs/Player/BallBurst", 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    TestEngine test;
    test.LoadSceneJson("Empty", R"({"objects": []})");
    auto effect = test->resources().Load<sb::ObjectTemplate>(c.templ);
    sb::GameObject* first = test->pool().Spawn(*effect, {0, 0, 0}, 0);
    test.RunFrames(c.framesToReturn, kStep);
    // The pointer stays valid after the return, because the pool deactivates the copy and keeps
    // it. The next spawn must hand out this same object, not a new one.
    EXPECT_FALSE(first->ActiveInHierarchy());
    EXPECT_EQ(test->pool().FreeCount(effect.get()), 1u);
    EXPECT_EQ(test->pool().Spawn(*effect, {1, 1, 0}, 0), first);
  }
}

TEST(PreloadPool, FillsThePoolWithTheListedCopiesAndSkipsEmptyPairs) {
  TestEngine test;
  // The third pair has no object and is passed over without an error, and the fourth leaves out
  // its count.
  test.LoadSceneJson("Preload", R"({"objects": [{"name": "Pool", "components": [{"type": "PreloadPool", "m_list_preload": [
    {"m_count": 3, "m_object": "Prefabs/Mechanisms/Spark"},
    {"m_count": 0, "m_object": "Prefabs/Mechanisms/SparkBurst"},
    {"m_object": null},
    {"m_object": "Prefabs/Player/BallBurst"}]}]}]})");
  test.RunFrames(1, kStep);
  // The pool counts free copies by the template's address. This relies on a second load of a path
  // giving the same template object that the preloading used.
  auto count = [&](const char* path) { return test->pool().FreeCount(test->resources().Load<sb::ObjectTemplate>(path).get()); };
  EXPECT_EQ(count("Prefabs/Mechanisms/Spark"), 3u);
  EXPECT_EQ(count("Prefabs/Mechanisms/SparkBurst"), 0u) << "a count of 0";
  EXPECT_EQ(count("Prefabs/Player/BallBurst"), 1u) << "the count defaults to 1";
}

TEST(PreloadPool, ABadPairStopsTheLoadNamingThePlace) {
  TestEngine test;
  EXPECT_THROW(
      {
        try {
          // The key m_objct is misspelt on purpose: an unknown key must be an error, not a pair
          // that is quietly skipped.
          test.LoadSceneJson("Preload", R"({"objects": [{"name": "Pool", "components": [{"type": "PreloadPool",
            "m_list_preload": [{"m_count": 2, "m_objct": "Prefabs/Mechanisms/Spark"}]}]}]})");
        } catch (const std::exception& e) {
          // The place is written as a path through the JSON: first object, first component, first
          // pair, then the offending key.
          EXPECT_NE(std::string(e.what()).find("/objects/0/components/0/m_list_preload/0/m_objct"), std::string::npos)
              << e.what();
          // Rethrown so that the surrounding EXPECT_THROW sees it; the inner catch exists only to
          // look at the message.
          throw;
        }
      },
      std::exception);
}

}  // namespace
