/*
 * Checks the decorative stars of the sky: a creator that releases falling stars from a pool, the
 * flight of one such star, and a star that twinkles after random waits. Scenes are small JSON
 * texts whose overrides narrow the random ranges until the outcome can be worked out. Time
 * advances only through RunFrames in fixed steps, so a number of frames stands for an exact game
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/hazards/rotation_portal.h"
#include "game/stars/falling_star.h"
#include "platform/anim/animator.h"
#include "platform/scene/object_template.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

// 50 frames make a second.
constexpr float kStep = 0.02f;

// Stars that went back to the pool stay among the world's roots but inactive, hence the check for
// active ones.
std::vector<sb::GameObject*> Flying(TestEngine& test) {
  std::vector<sb::GameObject*> stars;
  for (auto& root : test->world().Roots())
    if (root->name() == "FallingStar" && root->ActiveInHierarchy()) stars.push_back(root.get());
  return stars;
}

TEST(FallingStarCreator, ReleasesStarsThatFlyAlongTheirAngleAndReturnToThePool) {
  TestEngine test;
  test.LoadSceneJson("Sky", R"({"objects": [{"template": "Prefabs/Decor/FallingStarCreator", "name": "Creator",
    "position": [10, 20], "overrides": {"FallingStarCreator": {"m_angle_min": 135, "m_angle_max": 135,
    "m_min_time": 1, "m_max_time": 1}}}]})");
  auto star = test->resources().Load<sb::ObjectTemplate>("Prefabs/Decor/FallingStar");
  // Both time limits are 1, so the wait is exactly one second: 49 frames reach 0.98 s with no
  // star, and two more reach 1.02 s with one.
  test.RunFrames(49, kStep);
  EXPECT_TRUE(Flying(test).empty());
  test.RunFrames(2, kStep);
  ASSERT_EQ(Flying(test).size(), 1u) << "one star after a second";
  sb::GameObject* first = Flying(test)[0];
  EXPECT_FLOAT_EQ(first->Rotation(), 135);
  auto* spin = first->Find("star")->GetComponent<game::RotationPortal>();
  EXPECT_GE(spin->m_rotate_angle, -200);
  EXPECT_LE(spin->m_rotate_angle, -110);
  const sb::Vec3 from = first->Position();
  // Half a second at speed 12 covers 6 units. At 135 degrees the up axis points to (-0.707,
  // -0.707), so x and y each change by about -4.24.
  test.RunFrames(25, kStep);
  const sb::Vec3 d = first->Position() - from;
  EXPECT_LT(d.x, 0);
  EXPECT_LT(d.y, 0);
  EXPECT_NEAR(d.x, d.y, 1e-3f) << "diagonally down and to the left";
  EXPECT_NEAR(std::hypot(d.x, d.y), 12 * 25 * kStep, 0.05f) << "at its speed";
  // Each flies 2 s and goes back, so over ten releases the pool serves them with a few copies.
  test.RunFrames(500, kStep);
  // Counts resting copies along with flying ones. With a release every second and flights of 2 s,
  // two or three copies are enough.
  int copies = 0;
  for (auto& root : test->world().Roots()) copies += root->name() == "FallingStar";
  EXPECT_LE(copies, 3);
  EXPECT_GE(test->pool().FreeCount(star.get()), 1u);
}

TEST(FallingStarCreator, WithNoTemplatesItReleasesNothingAndSaysSo) {
  TestEngine test;
  test.LoadSceneJson("Sky", R"({"objects": [{"name": "Creator", "components": [
    {"type": "FallingStarCreator", "m_min_time": 0.1, "m_max_time": 0.2}]}]})");
  // Two seconds with waits of at most 0.2 s, so several releases would have come due.
  test.RunFrames(100, kStep);
  EXPECT_TRUE(Flying(test).empty());
  const auto& lines = test->log().Captured();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("warning: scene \"Sky\", Creator: FallingStarCreator.m_spawn_object is empty") != std::string::npos;
  }));
}

TEST(FallingStar, WithNoFlightTimeItMovesOneStepAndGoesBack) {
  TestEngine test;
  test.LoadSceneJson("Sky", R"({"objects": []})");
  auto templ = test->resources().Load<sb::ObjectTemplate>("Prefabs/Decor/FallingStar");
  sb::GameObject* star = test->pool().Spawn(*templ, {0, 0, 0}, 0);
  // Sets the flight time on a live copy and returns it to the pool. The next Spawn hands out the
  // same object, which starts over with the time of 0.
  star->GetComponent<game::FallingStar>()->m_time_left = 0;
  test->pool().Despawn(star);
  ASSERT_EQ(test->pool().Spawn(*templ, {0, 0, 0}, 0), star) << "taken again, it reads its flight time anew";
  test.RunFrames(1, kStep);
  EXPECT_FALSE(star->ActiveInHierarchy());
  EXPECT_EQ(test->pool().FreeCount(templ.get()), 1u);
  // The star moves before its time is checked, so even a flight of no length covers one step: 12 *
  // 0.02 = 0.24.
  EXPECT_NEAR(star->Position().y, 12 * kStep, 1e-4f) << "one frame's step along its up axis";
}

TEST(TwinklingStar, TwinklesAtRandomWaitsWithinItsRange) {
  TestEngine test;
  test.LoadSceneJson("Sky", R"({"objects": [{"template": "Prefabs/Decor/TwinkleStar", "name": "Star",
    "overrides": {"TwinklingStar": {"m_min_time": 1, "m_max_time": 2}}}]})");
  auto& animator = *test->world().Find("Star")->GetComponent<sb::Animator>();
  std::vector<double> twinkles;
  bool was = false;
  for (int frame = 0; frame < 1500; ++frame) {  // 30 s
    test.RunFrames(1, kStep);
    const bool now = animator.IsInState("Twink");
    // Records only the frame in which the state is entered, so a twinkle spanning many frames
    // counts once.
    if (now && !was) twinkles.push_back(test->time().GameTime());
    was = now;
  }
  // Waits of at most 2 s give about 15 twinkles in 30 s, so 10 leaves room.
  ASSERT_GE(twinkles.size(), 10u);
  // The next wait starts with each twinkle, so the 0.8 s twinkle runs inside it.
  double previous = 0;
  for (double at : twinkles) {
    // Twinkles are seen only at frame ends, so the bounds are widened by whole steps. The first
    // one is measured from game time 0.
    EXPECT_GE(at - previous, 1 - kStep - 1e-6);
    EXPECT_LE(at - previous, 2 + 2 * kStep + 1e-6);
    previous = at;
  }
}

}  // namespace
