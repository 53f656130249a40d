// Bodies at rest and static colliders: the physics visits only what code changed or what is
// awake, so every way of moving them by code must still carry their bodies along, and a ball
// asleep inside a trigger keeps its notices as they were.
#include <gtest/gtest.h>

#include <functional>

#include "physics_scene.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/layers.h"

namespace physics_test {
namespace {

using Kind = Notice::Kind;

constexpr int kFramesToSleep = 100;  // Box2D puts a body still for half a second to sleep

json Floor() { return Box("Floor", {0, -1}, {60, 1}); }

// A ball and a static marker under one holder; the ball rests on the floor at (2, 0).
json Holder() {
  return {{"name", "Holder"},
          {"position", {0, 0}},
          {"children", {Ball("Ball", {2, 0}), Box("Marker", {10, 5}, {1, 1})}}};
}

TEST(ChangedByCode, EveryWayOfMovingARestingBodyOrAStaticColliderCarriesItAlong) {
  struct Case {
    const char* what;
    std::function<void(PhysicsScene&)> move;
    sb::Vec2 ball;    // where the ball's body is after the move
    sb::Vec2 marker;  // where the marker's static body is
  };
  const Case cases[] = {
      {"the holder moved", [](PhysicsScene& s) { s.Object("Holder").SetPosition({3, 2, 0}); }, {5, 2}, {13, 7}},
      {"the holder's local position",
       [](PhysicsScene& s) { s.Object("Holder").SetLocalPosition({-3, 1, 0}); }, {-1, 1}, {7, 6}},
      {"the holder turned", [](PhysicsScene& s) { s.Object("Holder").SetRotation(90); }, {0, 2}, {-5, 10}},
      {"the holder's local turn", [](PhysicsScene& s) { s.Object("Holder").SetLocalRotation(90); }, {0, 2}, {-5, 10}},
      {"the holder scaled", [](PhysicsScene& s) { s.Object("Holder").SetLocalScale({2, 2, 1}); }, {4, 0}, {20, 10}},
      {"the ball itself", [](PhysicsScene& s) { s.Object("Holder/Ball").SetPosition({6, 3, 0}); }, {6, 3}, {10, 5}},
      {"the holder put under a moved parent",
       [](PhysicsScene& s) {
         s.Object("Other").SetPosition({-8, 4, 0});
         s.Object("Holder").SetParent(&s.Object("Other"), false);
       },
       {-6, 4}, {2, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene scene;
    scene.Load({Floor(), Holder(), {{"name", "Other"}, {"position", {-20, 20}}}});
    scene.Run(kFramesToSleep);
    sb::Rigidbody2D& ball = scene.Body("Holder/Ball");
    ASSERT_FALSE(ball.IsAwake());
    c.move(scene);
    scene.Run(1);
    EXPECT_TRUE(ball.IsAwake());
    EXPECT_NEAR(ball.position().x, c.ball.x, 0.01f);
    EXPECT_NEAR(ball.position().y, c.ball.y, 0.01f);
    // The marker's body is where its object is: a ray down onto it hits its top.
    const sb::RaycastHit2D hit = scene.physics().Raycast({c.marker.x, c.marker.y + 3}, {0, -1}, 3);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Marker");
    EXPECT_NEAR(hit.point.y, c.marker.y + 0.5f, 0.01f);  // shapes keep the size they were made with
  }
}

TEST(ChangedByCode, ALayerChangeOfAStaticColliderOrABodysChildColliderIsHeeded) {
  for (const char* changed : {"Floor", "Ball/Foot"}) {
    SCOPED_TRACE(changed);
    PhysicsScene scene;
    json ball = {{"name", "Ball"},
                 {"position", {0, 3}},
                 {"components", {{{"type", "Rigidbody2D"}}}},
                 {"children", {{{"name", "Foot"}, {"components", {{{"type", "CircleCollider2D"}, {"radius", 0.5}}}}}}}};
    scene.Load({ball, Box("Floor", {0, 0}, {10, 1})});
    scene.physics().SetLayerCollision(sb::LayerFromName("Default"), sb::LayerFromName("Element"), false);
    scene.Object(changed).SetLayer(sb::LayerFromName("Element"));
    scene.Run(100);
    EXPECT_LT(scene.Object("Ball").Position().y, -5);  // fell through the floor
  }
}

TEST(RestingBodies, ASleepingBallInsideATriggerHearsNoExitUntilItIsMovedOut) {
  PhysicsScene scene;
  scene.Load({Floor(), Recording(Ball("Ball", {0, 1})), Recording(Box("Zone", {0, 0}, {4, 4}, {{"isTrigger", true}}))});
  scene.Run(kFramesToSleep);
  ASSERT_FALSE(scene.Body("Ball").IsAwake());
  scene.Run(200);
  EXPECT_EQ(scene.Notices("Zone").notices.size(), 1u);
  EXPECT_EQ(scene.Notices("Zone").notices[0].kind, Kind::TriggerEnter);
  EXPECT_EQ(scene.Notices("Ball").Count(Kind::TriggerEnter), 1);
  EXPECT_EQ(scene.Notices("Ball").Count(Kind::TriggerExit), 0);

  scene.Object("Ball").SetPosition({10, 0, 0});
  scene.Run(2);
  EXPECT_EQ(scene.Notices("Zone").Count(Kind::TriggerExit), 1);
  EXPECT_EQ(scene.Notices("Ball").Count(Kind::TriggerExit), 1);
  scene.Run(kFramesToSleep);
  scene.Object("Ball").SetPosition({0, 0, 0});
  scene.Run(2);
  EXPECT_EQ(scene.Notices("Zone").Count(Kind::TriggerEnter), 2);
}

TEST(RestingBodies, AKinematicBodyAtRestStillMakesItsMoves) {
  PhysicsScene scene;
  scene.Load({Ball("Saw", {0, 0}, {{"bodyType", "Kinematic"}})});
  scene.Run(kFramesToSleep);
  sb::Rigidbody2D& saw = scene.Body("Saw");
  ASSERT_FALSE(saw.IsAwake());
  saw.MovePosition({1.5f, 0});
  saw.MoveRotation(45);
  scene.Run(1);
  EXPECT_NEAR(scene.Object("Saw").Position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(scene.Object("Saw").Rotation(), 45, 1e-3f);
  EXPECT_EQ(saw.velocity(), (sb::Vec2{0, 0}));
}

// A resting ball carried by a moving body's object keeps to its own body, step after step.
TEST(RestingBodies, ASleepingBodyUnderAMovingOneStaysWhereItsBodyIs) {
  PhysicsScene scene;
  json carrier = {{"name", "Carrier"},
                  {"position", {0, 10}},
                  {"components", {{{"type", "Rigidbody2D"}, {"gravityScale", 0}}}},
                  {"children", {Ball("Rider", {0, -10})}}};
  scene.Load({Floor(), carrier});
  scene.Run(kFramesToSleep);
  sb::Rigidbody2D& rider = scene.Body("Carrier/Rider");
  ASSERT_FALSE(rider.IsAwake());
  const sb::Vec2 resting = rider.position();
  scene.Body("Carrier").SetVelocity({5, 0});
  scene.Run(25);
  EXPECT_FALSE(rider.IsAwake());
  EXPECT_EQ(rider.position(), resting);
  EXPECT_NEAR(scene.Object("Carrier/Rider").Position().x, resting.x, 1e-4f);
  EXPECT_NEAR(scene.Object("Carrier/Rider").Position().y, resting.y, 1e-4f);
}

TEST(RestingBodies, ABodyTypeChangedAtRunTimeMovesOrStopsWithItsObject) {
  PhysicsScene scene;
  scene.Load({Ball("Ball", {0, 0}, {{"bodyType", "Static"}})});
  scene.Run(10);
  EXPECT_EQ(scene.Object("Ball").Position().y, 0);
  scene.Body("Ball").SetBodyType(sb::RigidbodyType2D::Dynamic);
  scene.Run(50);
  EXPECT_NEAR(scene.Object("Ball").Position().y, -9.81f / 2, 0.15f);
  scene.Body("Ball").SetBodyType(sb::RigidbodyType2D::Static);
  const float stopped = scene.Object("Ball").Position().y;
  scene.Run(10);
  EXPECT_EQ(scene.Object("Ball").Position().y, stopped);
}

}  // namespace
}  // namespace physics_test
