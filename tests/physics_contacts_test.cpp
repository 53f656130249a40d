// Collision and trigger notices from scenes that run: who hears what, seen from which side.
#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/layers.h"

namespace physics_test {
namespace {

using Kind = Notice::Kind;

struct NormalCase {
  const char* name;
  sb::Vec2 ballAt;
  sb::Vec2 ballVelocity;
  float gravityScale;
  sb::Vec2 expectedNormal;  // as the ball sees it
};
// A case reads as its name in test lists and ctest's names, not as its bytes (which hold
// addresses, and so differ from build to build).
void PrintTo(const NormalCase& c, std::ostream* os) { *os << c.name; }

class ContactNormals : public ::testing::TestWithParam<NormalCase> {};

TEST_P(ContactNormals, FacesTheReceiverAndRelativeVelocityIsTheOthersMinusOwn) {
  const NormalCase& c = GetParam();
  PhysicsScene scene;
  // A 2 x 2 block at the origin; the ball comes at it from one side.
  scene.Load({Recording(Ball("Ball", c.ballAt, {{"gravityScale", c.gravityScale}})),
              Recording(Box("Block", {0, 0}, {2, 2}))});
  scene.Body("Ball").SetVelocity(c.ballVelocity);
  scene.Run(60);

  const Notice* ball = scene.Notices("Ball").First(Kind::CollisionEnter);
  const Notice* block = scene.Notices("Block").First(Kind::CollisionEnter);
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(ball->other, "Block");
  EXPECT_EQ(block->other, "Ball");
  EXPECT_GE(ball->contactCount, 1);
  EXPECT_NEAR(ball->normal.x, c.expectedNormal.x, 1e-5f);
  EXPECT_NEAR(ball->normal.y, c.expectedNormal.y, 1e-5f);
  EXPECT_NEAR(block->normal.x, -c.expectedNormal.x, 1e-5f);
  EXPECT_NEAR(block->normal.y, -c.expectedNormal.y, 1e-5f);
  // The ball moved towards the block: the block's velocity minus the ball's points at the ball.
  EXPECT_GT(sb::Vec2::Dot(ball->relativeVelocity, c.expectedNormal), 1.f);
  EXPECT_GT(sb::Vec2::Dot(block->relativeVelocity, -c.expectedNormal), 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, ContactNormals,
    ::testing::Values(NormalCase{"RestingOnFloor", {0, 3}, {0, 0}, 1, {0, 1}},
                      NormalCase{"WallOnTheRight", {-4, 0}, {6, 0}, 0, {-1, 0}},
                      NormalCase{"WallOnTheLeft", {4, 0}, {-6, 0}, 0, {1, 0}},
                      NormalCase{"Ceiling", {0, -4}, {0, 6}, 0, {0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContactNormals, AWallsNormalHasNoVerticalPart) {
  PhysicsScene scene;
  scene.Load({Recording(Ball("Ball", {-4, 0}, {{"gravityScale", 0}})), Box("Wall", {0, 0}, {0.5f, 6})});
  scene.Body("Ball").SetVelocity({8, 0});
  scene.Run(60);
  const Notice* hit = scene.Notices("Ball").First(Kind::CollisionEnter);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->normal.y, 0.f);  // ground checks count y >= 0 as ground: -0.0001 would not be
}

TEST(CollisionNotices, ExitFollowsEnterWhenTheBallBouncesOff) {
  PhysicsScene scene;
  scene.Load({Recording(Ball("Ball", {0, 3}, {{"gravityScale", 0}})), Recording(Box("Floor", {0, 0}, {10, 1}))});
  scene.Body("Ball").SetVelocity({0, -5});
  scene.Run(30);
  ASSERT_EQ(scene.Notices("Ball").Count(Kind::CollisionEnter), 1);
  scene.Body("Ball").SetVelocity({0, 5});
  scene.Run(10);
  EXPECT_EQ(scene.Notices("Ball").Count(Kind::CollisionExit), 1);
  EXPECT_EQ(scene.Notices("Floor").Count(Kind::CollisionExit), 1);
  EXPECT_EQ(scene.Notices("Ball").notices.back().contactCount, 0);
}

// A ball crossing a trigger area at constant speed: it passes x = 0 at t = 0.6 s.
std::vector<json> CrossingScene() {
  return {Recording(Ball("Ball", {-3, 0}, {{"gravityScale", 0}})),
          Recording(Box("Zone", {0, 0}, {1, 1}, {{"isTrigger", true}}))};
}

TEST(TriggerNotices, OnceOnEntryAndOnceOnExitToBothObjects) {
  PhysicsScene scene;
  scene.Load(CrossingScene());
  scene.Body("Ball").SetVelocity({5, 0});
  scene.Run(120);
  for (const char* path : {"Ball", "Zone"}) {
    const auto& notices = scene.Notices(path).notices;
    ASSERT_EQ(notices.size(), 2u) << path;
    EXPECT_EQ(notices[0].kind, Kind::TriggerEnter) << path;
    EXPECT_EQ(notices[1].kind, Kind::TriggerExit) << path;
  }
  EXPECT_EQ(scene.Notices("Zone").notices[0].other, "Ball");
  EXPECT_EQ(scene.Notices("Ball").notices[0].other, "Zone");
  // A trigger does not stop what passes through it.
  EXPECT_NEAR(scene.Body("Ball").velocity().x, 5, 1e-4f);
}

TEST(TriggerNotices, ADeactivatedBallHearsNothingAndTheZoneHearsItLeaveOnce) {
  PhysicsScene scene;
  scene.Load({Recording(Ball("Ball", {0, 0}, {{"gravityScale", 0}})),
              Recording(Box("Zone", {0, 0}, {3, 3}, {{"isTrigger", true}}))});
  scene.Run(3);
  ASSERT_EQ(scene.Notices("Zone").Count(Kind::TriggerEnter), 1);
  ASSERT_EQ(scene.Notices("Ball").Count(Kind::TriggerEnter), 1);

  scene.Object("Ball").SetActive(false);
  EXPECT_EQ(scene.Notices("Zone").Count(Kind::TriggerExit), 1);  // at once, not at the next step
  scene.Run(20);
  EXPECT_EQ(scene.Notices("Ball").notices.size(), 1u);
  EXPECT_EQ(scene.Notices("Zone").notices.size(), 2u);
}

TEST(TriggerNotices, ReactivatedElsewhereLeavesNoStaleContact) {
  PhysicsScene scene;
  scene.Load({Recording(Ball("Ball", {0, 0}, {{"gravityScale", 0}})),
              Recording(Box("Zone", {0, 0}, {3, 3}, {{"isTrigger", true}}))});
  scene.Run(3);
  scene.Object("Ball").SetActive(false);
  scene.Object("Ball").SetPosition({20, 0, 0});
  scene.Object("Ball").SetActive(true);
  scene.Run(20);
  EXPECT_EQ(scene.Notices("Zone").notices.size(), 2u);  // enter, exit at deactivation
  EXPECT_EQ(scene.Notices("Ball").notices.size(), 1u);  // enter

  // Back into the zone: a fresh entry to both, as if it had never been there.
  scene.Object("Ball").SetPosition({0, 0, 0});
  scene.Run(3);
  EXPECT_EQ(scene.Notices("Zone").Count(Kind::TriggerEnter), 2);
  EXPECT_EQ(scene.Notices("Ball").Count(Kind::TriggerEnter), 2);
}

TEST(TriggerNotices, ReactivatedInsideEntersAgain) {
  PhysicsScene scene;
  scene.Load({Recording(Ball("Ball", {0, 0}, {{"gravityScale", 0}})),
              Recording(Box("Zone", {0, 0}, {3, 3}, {{"isTrigger", true}}))});
  scene.Run(3);
  scene.Object("Ball").SetActive(false);
  scene.Run(3);
  scene.Object("Ball").SetActive(true);
  scene.Run(3);
  const auto& zone = scene.Notices("Zone").notices;
  ASSERT_EQ(zone.size(), 3u);
  EXPECT_EQ(zone[2].kind, Kind::TriggerEnter);
}

TEST(TriggerNotices, AnInactiveBodyPlacedInsideSendsNone) {
  PhysicsScene scene;
  json ball = Recording(Ball("Ball", {10, 0}, {{"gravityScale", 0}}));
  ball["active"] = false;
  scene.Load({ball, Recording(Box("Zone", {0, 0}, {3, 3}, {{"isTrigger", true}}))});
  scene.Object("Ball").SetPosition({0, 0, 0});
  scene.Run(10);
  EXPECT_TRUE(scene.Notices("Zone").notices.empty());
}

// Deactivates (or destroys) whatever enters its trigger, as hazards do to the ball.
class Swallow : public sb::Component {
 public:
  bool destroy = false;
  static void Fields(sb::FieldList<Swallow>& f) { f("destroy", &Swallow::destroy); }
  void OnTriggerEnter2D(sb::Collider2D& other) override {
    if (destroy)
      engine().world().Destroy(&other.gameObject());
    else
      other.gameObject().SetActive(false);
  }
};

class SwallowedInsideANotice : public ::testing::TestWithParam<bool> {};

TEST_P(SwallowedInsideANotice, OtherZonesOfTheSameStepStayConsistent) {
  PhysicsScene scene;
  scene.engine().registry().Register<Swallow>("Swallow");
  json first = Recording(Box("First", {0, 0}, {1, 1}, {{"isTrigger", true}}));
  first["components"].push_back({{"type", "Swallow"}, {"destroy", GetParam()}});
  // Three areas the ball enters in the same step; the first one takes the ball away.
  scene.Load({Ball("Ball", {-3, 0}, {{"gravityScale", 0}}), first,
              Recording(Box("Second", {0, 0}, {1, 1}, {{"isTrigger", true}})),
              Recording(Box("Floor", {0, -1}, {8, 1}))});
  scene.Body("Ball").SetVelocity({10, 0});
  scene.Run(60);
  EXPECT_EQ(scene.engine().world().Find("Ball") == nullptr, GetParam());
  for (const char* path : {"First", "Second", "Floor"}) {
    const NoticeRecorder& r = scene.Notices(path);
    EXPECT_EQ(r.Count(Kind::TriggerEnter), r.Count(Kind::TriggerExit)) << path;
    EXPECT_EQ(r.Count(Kind::CollisionEnter), r.Count(Kind::CollisionExit)) << path;
  }
  EXPECT_EQ(scene.Notices("First").Count(Kind::TriggerEnter), 1);
}

INSTANTIATE_TEST_SUITE_P(DeactivatedOrDestroyed, SwallowedInsideANotice, ::testing::Bool());

TEST(CollisionNotices, AChildColliderReportsToItsObjectAndToTheBodysObject) {
  PhysicsScene scene;
  json ball = Recording(json{{"name", "Ball"},
                             {"position", {0, 3}},
                             {"components", {{{"type", "Rigidbody2D"}}}},
                             {"children", {Recording(json{{"name", "Shell"},
                                                          {"position", {0, 0}},
                                                          {"components", {{{"type", "CircleCollider2D"}}}}})}}});
  scene.Load({ball, Box("Floor", {0, 0}, {10, 1})});
  scene.Run(60);
  EXPECT_EQ(scene.Notices("Ball").Count(Kind::CollisionEnter), 1);
  EXPECT_EQ(scene.Notices("Ball/Shell").Count(Kind::CollisionEnter), 1);
  // The child's shape moved the body: it rests on the floor top.
  EXPECT_NEAR(scene.Object("Ball").Position().y, 1.0f, 0.05f);
}

TEST(CollisionMatrix, LayersThatDoNotCollidePassThroughEachOther) {
  PhysicsScene scene;
  json ball = Ball("Ball", {0, 3});
  ball["layer"] = "Player";
  json glass = Box("Glass", {0, 0}, {10, 1});
  glass["layer"] = "Element";
  scene.Load({ball, glass, Box("Floor", {0, -5}, {10, 1})});
  scene.physics().SetLayerCollision(sb::LayerFromName("Player"), sb::LayerFromName("Element"), false);
  EXPECT_FALSE(scene.physics().LayersCollide(sb::LayerFromName("Element"), sb::LayerFromName("Player")));
  scene.Run(150);
  EXPECT_NEAR(scene.Object("Ball").Position().y, -4.0f, 0.05f);  // on the Default floor

  // The matrix is read again when an object changes layer.
  scene.Object("Ball").SetLayer(sb::LayerFromName("Default"));
  scene.Object("Ball").SetPosition({0, 3, 0});
  scene.Body("Ball").SetVelocity({0, 0});
  scene.Run(150);
  EXPECT_NEAR(scene.Object("Ball").Position().y, 1.0f, 0.05f);  // on the glass
}


// A bouncy ball thrown down onto a floor: whether it comes back up depends on the impact
// speed and the higher of the two colliders' thresholds.
TEST(BounceThreshold, SlowerImpactsDoNotBounceWhicheverColliderSetsIt) {
  struct Case {
    const char* what;
    float speed;
    float ballThreshold, floorThreshold;
    bool bounces;
  };
  const Case cases[] = {
      {"fast impact, low thresholds", 12, 1, 1, true},
      {"slow impact under the ball's threshold", 6, 8, 1, false},
      {"slow impact under the floor's threshold", 6, 1, 8, false},
      {"fast impact over both thresholds", 12, 8, 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene scene;
    json ball = Ball("Ball", {0, 1.5f}, {{"gravityScale", 0}});
    ball["components"][1].update({{"bounciness", 0.5}, {"bounceThreshold", c.ballThreshold}});
    scene.Load({ball, Box("Floor", {0, 0}, {10, 1}, {{"bounciness", 0.5}, {"bounceThreshold", c.floorThreshold}})});
    scene.Body("Ball").SetVelocity({0, -c.speed});
    scene.Run(20);
    EXPECT_EQ(scene.Body("Ball").velocity().y > 1, c.bounces) << scene.Body("Ball").velocity().y;
  }
}

}  // namespace
}  // namespace physics_test
