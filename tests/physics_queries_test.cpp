// Ray casts and circle overlaps over a row of colliders of different kinds and layers.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_scene.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/layers.h"

namespace physics_test {
namespace {

// Casts rays and circles at one fixed row of five colliders on the x axis and compares what they
// find by object name. OnLayer and RowScene build the row, whose mix of shapes, layers and one
// trigger serves the distance, mask and trigger tests alike. Names keeps the order of the hits, so
// comparing lists checks the order too. No test here runs a step: the queries have to see the
// colliders as soon as Load returns.
json OnLayer(json object, const char* layer) {
  object["layer"] = layer;
  return object;
}

// Along the x axis from the origin: a trigger star, a wall, a box, the ball, a ground line.
std::vector<json> RowScene() {
  // A vertical line in two segments that join at (10, 0), exactly where the ray along the axis
  // meets it; it must still give a single hit.
  json edge = {{"name", "Ground"},
               {"position", {10, 0}},
               {"components", {{{"type", "EdgeCollider2D"}, {"points", {{0, -2}, {0, 0}, {0, 2}}}}}}};
  return {OnLayer(Box("Star", {2, 0}, {1, 1}, {{"isTrigger", true}}), "Trigger"),
          Box("Wall", {4, 0}, {1, 3}),
          OnLayer(Box("Crate", {6, 0}, {1, 1}), "Element"),
          OnLayer(Ball("Player", {8, 0}, {{"gravityScale", 0}}), "Player"),
          edge};
}

std::vector<std::string> Names(const std::vector<sb::RaycastHit2D>& hits) {
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.collider->gameObject().name());
  return names;
}

TEST(RayCastAll, CoversEveryColliderOnTheRayNearestFirstWithTriggersFlagged) {
  PhysicsScene scene;
  scene.Load(RowScene());
  const auto hits = scene.physics().RayCastAll({0, 0}, {1, 0}, 20);
  // This has to stop the test on a mismatch, because the loop below indexes a five-element array
  // by hit.
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Star", "Wall", "Crate", "Player", "Ground"}));
  // Near faces, half a unit before each centre: the star at 2 gives 1.5 and the ball at 8 gives
  // 7.5. The line has no thickness, so it gives 10. The ray starts at x = 0, so distance and x
  // agree.
  const float expectedDistance[] = {1.5f, 3.5f, 5.5f, 7.5f, 10};
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_NEAR(hits[i].distance, expectedDistance[i], 0.02f) << i;
    EXPECT_NEAR(hits[i].point.x, expectedDistance[i], 0.02f) << i;
    EXPECT_NEAR(hits[i].normal.x, -1, 1e-4f) << i;
    EXPECT_EQ(hits[i].isTrigger, i == 0) << i;
  }
}

TEST(RayCastAll, StopsAtItsDistanceAndFollowsItsDirection) {
  PhysicsScene scene;
  scene.Load(RowScene());
  // The direction's length must not stretch the reach: 5 units stop short of the crate at 5.5,
  // while 10 would take in the crate and the player.
  EXPECT_EQ(Names(scene.physics().RayCastAll({0, 0}, {2, 0}, 5)), (std::vector<std::string>{"Star", "Wall"}));
  EXPECT_TRUE(scene.physics().RayCastAll({0, 0}, {-1, 0}, 50).empty());
  // A zero direction points nowhere and is expected to give no hits.
  EXPECT_TRUE(scene.physics().RayCastAll({0, 0}, {0, 0}, 50).empty());
}

struct MaskCase {
  const char* name;
  std::vector<std::string_view> layers;
  // Listed by distance along the ray, whatever the order of the layers.
  std::vector<std::string> expected;
};
// A case reads as its name in test lists and ctest's names, not as its bytes (which hold
// addresses, and so differ from build to build).
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class RayMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(RayMask, KeepsOnlyCollidersOnTheMasksLayers) {
  PhysicsScene scene;
  scene.Load(RowScene());
  unsigned mask = 0;
  // With no layers the mask stays 0, which has to match nothing rather than fall back to a
  // default.
  for (auto layer : GetParam().layers) mask |= sb::LayerBit(sb::LayerFromName(layer));
  EXPECT_EQ(Names(scene.physics().RayCastAll({0, 0}, {1, 0}, 20, mask)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, RayMask,
    ::testing::Values(MaskCase{"Nothing", {}, {}},
                      MaskCase{"DefaultOnly", {"Default"}, {"Wall", "Ground"}},
                      MaskCase{"LaserBeam", {"Player", "Default", "Element"}, {"Wall", "Crate", "Player", "Ground"}},
                      MaskCase{"PlayerAndTrigger", {"Player", "Trigger"}, {"Star", "Player"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, GivesTheNearestSolidHitPastTriggers) {
  PhysicsScene scene;
  scene.Load(RowScene());
  sb::RaycastHit2D hit = scene.physics().Raycast({0, 0}, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
  EXPECT_FALSE(scene.physics().Raycast({0, 0}, {1, 0}, 3));  // only the star within reach
  // The mask takes the wall and the crate out of the way, so the ray reaches the player behind
  // them.
  hit = scene.physics().Raycast({0, 0}, {1, 0}, 20, sb::LayerMask({"Player"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "Player");
}

TEST(OverlapCircleAll, ReturnsEachOverlappingColliderOnceTriggersIncluded) {
  PhysicsScene scene;
  scene.Load(RowScene());
  auto names = [](std::vector<sb::Collider2D*> found) {
    std::vector<std::string> n;
    for (auto* c : found) n.push_back(c->gameObject().name());
    // Sorted so that the checks do not depend on the order in which overlaps are found; the
    // expected lists are therefore alphabetical.
    std::sort(n.begin(), n.end());
    return n;
  };
  EXPECT_EQ(names(scene.physics().OverlapCircleAll({3, 0}, 1.2f)), (std::vector<std::string>{"Star", "Wall"}));
  // The circle spans x = 8.5 to 10.5, so it just touches the player's edge at 8.5, and touching
  // counts. It also covers the join of the line's two segments, yet Ground appears once.
  EXPECT_EQ(names(scene.physics().OverlapCircleAll({9.5f, 0}, 1)), (std::vector<std::string>{"Ground", "Player"}));
  EXPECT_EQ(names(scene.physics().OverlapCircleAll({3, 0}, 1.2f, sb::LayerMask({"Trigger"}))),
            (std::vector<std::string>{"Star"}));
  EXPECT_TRUE(scene.physics().OverlapCircleAll({0, 5}, 1).empty());
}

TEST(ColliderQueries, BoundsAndPointsFollowTheObjectsScaleAndPlace) {
  PhysicsScene scene;
  json crate = Box("Crate", {6, 1}, {1, 2});
  // Doubling the width makes the box 2 x 2, spanning x from 5 to 7 and y from 0 to 2. The point at
  // 6.9 would lie outside the unscaled box, which ends at 6.5.
  crate["scale"] = {2, 1, 1};
  scene.Load({crate});
  auto* box = scene.Object("Crate").GetComponent<sb::Collider2D>();
  EXPECT_NEAR(box->bounds().extents.x, 1, 0.02f);
  EXPECT_NEAR(box->bounds().extents.y, 1, 0.02f);
  EXPECT_NEAR(box->bounds().center.x, 6, 1e-4f);
  EXPECT_TRUE(box->OverlapPoint({6.9f, 1.9f}));
  EXPECT_FALSE(box->OverlapPoint({7.1f, 1}));
}

}  // namespace
}  // namespace physics_test
