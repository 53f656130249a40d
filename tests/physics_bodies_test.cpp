// Bodies in running scenes: forces and mass, objects and bodies moving each other, continuous
// collision, repeatable runs and shape errors.
#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/scene/data_error.h"

namespace physics_test {
namespace {

// Builds small JSON scenes, sets bodies moving by path, runs a number of steps and compares
// velocities, positions, ray hits and dumps with worked-out numbers. A test that needs a world
// makes its own PhysicsScene, so no state passes between tests, and Load has to come before a
// lookup by path. The numbers rest on a step of 0.02 s, 50 to the second. Table-driven suites
// cover thin walls and malformed shapes, and the polygon check is also called directly without a
// scene.
TEST(Rigidbody, AnImpulseChangesVelocityByItOverTheAuthoredMass) {
  PhysicsScene scene;
  scene.Load({Ball("Heavy", {0, 0}, {{"mass", 4}, {"gravityScale", 0}}, 2.f),
              Ball("Light", {10, 0}, {{"mass", 0.5f}, {"gravityScale", 0}}, 0.1f)});
  // Velocity is read with no Run in between, so the impulse has to act at once: 20 / 4 = 5 and 20
  // / 0.5 = 40.
  scene.Body("Heavy").AddForce({20, 0}, sb::ForceMode2D::Impulse);
  scene.Body("Light").AddForce({20, 0}, sb::ForceMode2D::Impulse);
  EXPECT_NEAR(scene.Body("Heavy").velocity().x, 5, 1e-4f);  // the collider's size does not count
  EXPECT_NEAR(scene.Body("Light").velocity().x, 40, 1e-3f);
}

TEST(Rigidbody, GravityScaleAndDragShapeTheFall) {
  PhysicsScene scene;
  scene.Load({Ball("Free", {0, 0}), Ball("Floating", {5, 0}, {{"gravityScale", 0}}),
              Ball("Braked", {10, 0}, {{"linearDrag", 10}})});
  scene.Run(50);  // one second
  EXPECT_NEAR(scene.Body("Free").velocity().y, -9.81f, 0.01f);
  EXPECT_EQ(scene.Body("Floating").velocity().y, 0);
  // With drag 10 the fall levels off where drag cancels gravity, at 9.81 / 10 = 0.981 units a
  // second, just inside the bound of 1.
  EXPECT_GT(scene.Body("Braked").velocity().y, -1.f);
  EXPECT_EQ(scene.physics().gravity(), (sb::Vec2{0, -9.81f}));
}

TEST(BodyFollowsObject, MovingTheObjectByCodeMovesTheBody) {
  PhysicsScene scene;
  scene.Load({Ball("Ball", {0, 0}, {{"gravityScale", 0}}), Box("Post", {0, 5}, {1, 1})});
  scene.Object("Ball").SetPosition({3, 4, 0});
  // The post starts in the path of the first ray below, which runs from y = 8 down to y = 3 and
  // would meet its top at 5.5 had the collider stayed behind.
  scene.Object("Post").SetPosition({-6, 0, 0});
  scene.Object("Post").SetRotation(90);
  scene.Run(1);
  EXPECT_NEAR(scene.Body("Ball").position().x, 3, 1e-5f);
  EXPECT_NEAR(scene.Body("Ball").position().y, 4, 1e-5f);
  // A static collider went along: the ray finds it at its new place and not at the old.
  EXPECT_FALSE(scene.physics().Raycast({0, 8}, {0, -1}, 5));
  // A unit square turned by 90 degrees keeps its outline, so the left face is at -6 - 0.5 = -6.5.
  // The ball at (3, 4) is clear of both rays.
  sb::RaycastHit2D hit = scene.physics().Raycast({-10, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "Post");
  EXPECT_NEAR(hit.point.x, -6.5f, 0.01f);
}

TEST(BodyFollowsObject, TheStepMovesTheObject) {
  PhysicsScene scene;
  // Gravity and angular drag are off so that one second gives exactly 5 units and 90 degrees; any
  // drag on the spin would leave it short.
  scene.Load({Ball("Ball", {0, 0}, {{"gravityScale", 0}, {"angularDrag", 0}})});
  scene.Body("Ball").SetVelocity({5, 0});
  scene.Body("Ball").SetAngularVelocity(90);
  scene.Run(50);
  EXPECT_NEAR(scene.Object("Ball").Position().x, 5, 1e-3f);
  EXPECT_NEAR(scene.Object("Ball").Rotation(), 90, 0.1f);
}

TEST(BodyFollowsObject, AChildOfAMovingBodyIsPartOfIt) {
  PhysicsScene scene;
  // The body's own object has no collider, so a hit can only come from the child's shape.
  json ball = {{"name", "Ball"},
               {"position", {0, 0}},
               {"components", {{{"type", "Rigidbody2D"}, {"gravityScale", 0}}}},
               {"children", {Box("Arm", {2, 0}, {1, 1})}}};
  scene.Load({ball});
  scene.Body("Ball").SetVelocity({0, 5});
  scene.Run(50);
  // After one second at 5 units a second the arm is centred on (2, 5), with its left face at 1.5.
  // At its starting height it would reach only y = 0.5 and the ray would miss.
  sb::RaycastHit2D hit = scene.physics().Raycast({-5, 5}, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "Arm");
  EXPECT_NEAR(hit.point.x, 1.5f, 0.01f);
  EXPECT_EQ(hit.collider->attachedRigidbody(), &scene.Body("Ball"));
}

TEST(KinematicMoves, ReachTheirTargetInOneStepAndLeaveNoVelocity) {
  PhysicsScene scene;
  scene.Load({Ball("Saw", {0, 0}, {{"bodyType", "Kinematic"}})});
  sb::Rigidbody2D& saw = scene.Body("Saw");
  saw.MovePosition({0.5f, -0.25f});
  saw.MoveRotation(30);
  scene.Run(1);
  EXPECT_NEAR(saw.position().x, 0.5f, 1e-5f);
  EXPECT_NEAR(saw.position().y, -0.25f, 1e-5f);
  EXPECT_NEAR(saw.rotation(), 30, 1e-3f);
  EXPECT_EQ(saw.velocity(), (sb::Vec2{0, 0}));
  // Covering 0.5 in one step equals 25 units a second. If that speed stayed on the body, these
  // five steps would carry the saw on to x = 3.
  scene.Run(5);
  EXPECT_NEAR(scene.Object("Saw").Position().x, 0.5f, 1e-5f);
}

TEST(KinematicMoves, PushADynamicBallOutOfTheWay) {
  PhysicsScene scene;
  // The plate's top is at 0.25, so a ball of radius 0.5 centred at 0.75 starts just touching it.
  json plate = Box("Plate", {0, 0}, {4, 0.5f});
  plate["components"].push_back({{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}});
  scene.Load({plate, Ball("Ball", {0, 0.75f})});
  scene.Run(5);
  for (int i = 1; i <= 25; ++i) {
    // The target rises 0.04 a step, or 2 units a second, and has to be set anew before each step.
    // It ends at y = 1, which puts a resting ball at 1 + 0.25 + 0.5 = 1.75; the check at 1.6
    // leaves some slack.
    scene.Body("Plate").MovePosition({0, 0.04f * i});
    scene.Run(1);
  }
  EXPECT_GT(scene.Object("Ball").Position().y, 1.6f);
}

struct TunnelCase {
  const char* name;
  bool bullet;
  const char* wallBody;  // "" for a static wall
  // Whether the ball is expected to end up beyond the wall's centre.
  bool passes;
};
// A case reads as its name in test lists and ctest's names, not as its bytes (which hold
// addresses, and so differ from build to build).
void PrintTo(const TunnelCase& c, std::ostream* os) { *os << c.name; }

class FastBall : public ::testing::TestWithParam<TunnelCase> {};

TEST_P(FastBall, BulletBallsDoNotTunnelThroughThinWalls) {
  const TunnelCase& c = GetParam();
  PhysicsScene scene;
  json wall = Box("Wall", {5, 0}, {0.2f, 4});
  // Without a body type the wall stays a bare collider with no Rigidbody2D, which makes it static.
  if (*c.wallBody)
    wall["components"].push_back(
        {{"type", "Rigidbody2D"}, {"bodyType", c.wallBody}, {"gravityScale", 0}, {"mass", 100}});
  // 1.2 units a step from x = 0.6: the step ends (4.2, 5.4) lie either side of the wall.
  scene.Load({Ball("Ball", {0.6f, 0}, {{"gravityScale", 0}, {"bullet", c.bullet}}, 0.2f), wall});
  // At those two step ends the ball spans 4.0 to 4.4 and 5.2 to 5.6, while the wall spans 4.9 to
  // 5.1. They overlap at neither, so only a sweep between the steps can find the contact.
  scene.Body("Ball").SetVelocity({60, 0});
  scene.Run(30);
  // Compared with the wall's present position, not x = 5, because a dynamic wall may be pushed
  // along.
  EXPECT_EQ(scene.Object("Ball").Position().x > scene.Object("Wall").Position().x, c.passes);
}

// The last row is the control: it shows that this speed really does tunnel, without which the
// bullet rows would prove little.
INSTANTIATE_TEST_SUITE_P(
    Walls, FastBall,
    ::testing::Values(TunnelCase{"BulletStaticWall", true, "", false},
                      TunnelCase{"BulletKinematicWall", true, "Kinematic", false},
                      TunnelCase{"BulletDynamicWall", true, "Dynamic", false},
                      // Box2D sweeps two moving bodies against each other only for bullets.
                      TunnelCase{"PlainBallDynamicWall", false, "Dynamic", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Only Ball0 depends on the argument; the others start at x = -4 to 4 in steps of 2, each one unit
// higher than the last.
std::vector<json> BouncyScene(float firstBallX) {
  json bouncy = {{"bounciness", 0.8f}};
  std::vector<json> scene = {Box("Floor", {0, -5}, {20, 1}, bouncy), Box("Left", {-10, 0}, {1, 20}, bouncy),
                Box("Right", {10, 0}, {1, 20}, bouncy)};
  for (int i = 0; i < 6; ++i) {
    json ball = Ball("Ball" + std::to_string(i), {i == 0 ? firstBallX : -6.f + 2.f * i, 2.f + i});
    // Index 1 is the collider, so this relies on the order in which Ball lists its components.
    ball["components"][1]["bounciness"] = 0.6f;
    scene.push_back(ball);
  }
  return scene;
}

// Builds a new scene on each call, so two calls share nothing but their input. The dump is
// optional and is taken from the same final state as the hash.
uint64_t HashAfterRun(float firstBallX, nlohmann::json* dump = nullptr) {
  PhysicsScene scene;
  scene.Load(BouncyScene(firstBallX));
  scene.Body("Ball0").SetVelocity({7, 3});
  scene.Run(200);
  if (dump) scene.physics().WriteDump(*dump);
  return scene.physics().StateHash();
}

TEST(PhysicsHash, TwoIdenticalRunsAgreeAndADifferentStartDoesNot) {
  nlohmann::json first, second;
  const uint64_t a = HashAfterRun(-6, &first);
  const uint64_t b = HashAfterRun(-6, &second);
  EXPECT_EQ(a, b);
  // Comparing the dumps too catches a difference in the listed state and shows which body it is
  // in.
  EXPECT_EQ(first, second);
  EXPECT_NE(HashAfterRun(-5.999f), a);
}

TEST(PhysicsDump, ListsEveryActiveBodyWithItsState) {
  PhysicsScene scene;
  // Despite the variable's name this is an inactive object, not a body that physics has put to
  // sleep.
  json sleeping = Ball("Hidden", {0, 0});
  sleeping["active"] = false;
  scene.Load({Ball("Ball", {1, 2}, {{"gravityScale", 0}}), sleeping, Box("Floor", {0, -5}, {20, 1})});
  scene.Body("Ball").SetVelocity({3, 0});
  scene.Run(1);
  nlohmann::json dump;
  scene.physics().WriteDump(dump);
  // The floor is active but has no Rigidbody2D, so it is not listed either.
  ASSERT_EQ(dump["bodies"].size(), 1u);
  EXPECT_EQ(dump["bodies"][0]["path"], "Ball");
  // One step at 3 units a second moves the ball from 1 to 1 + 3 * 0.02 = 1.06.
  EXPECT_NEAR(dump["bodies"][0]["position"][0].get<float>(), 1.06f, 1e-4f);
  EXPECT_NEAR(dump["bodies"][0]["velocity"][0].get<float>(), 3, 1e-4f);
  EXPECT_EQ(dump["physicsHash"].get<uint64_t>(), scene.physics().StateHash());
}

struct ShapeCase {
  const char* name;
  json collider;
  // Text that has to appear somewhere in the error message, not the whole message.
  const char* reason;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class BadShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BadShape, NamesTheObjectAndTheProblem) {
  PhysicsScene scene;
  // The bad collider sits on a child, so the message must give the full path and not just the
  // object's name.
  json spikes = {{"name", "Spikes"},
                 {"children", {{{"name", "Spike"}, {"components", {GetParam().collider}}}}}};
  try {
    scene.Load({spikes});
    // Reached only if Load accepts the shape. An exception other than DataError is not caught here
    // and fails the test as well.
    FAIL() << "no error";
  } catch (const sb::DataError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("Spikes/Spike"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
  }
}

json Polygon(std::vector<std::vector<float>> points) {
  return {{"type", "PolygonCollider2D"}, {"points", points}};
}

// Concave has its dent at (1, 0.5), and Crossed has two edges that meet at (0.5, 0.5). Where the
// reason is just a collider type, the wording of the problem is left open.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BadShape,
    ::testing::Values(
        ShapeCase{"Concave", Polygon({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}), "not convex"},
        ShapeCase{"NinePoints",
                  Polygon({{1, 0}, {0.77f, 0.64f}, {0.17f, 0.98f}, {-0.5f, 0.87f}, {-0.94f, 0.34f},
                           {-0.94f, -0.34f}, {-0.5f, -0.87f}, {0.17f, -0.98f}, {0.77f, -0.64f}}),
                  "at most 8 points, found 9"},
        ShapeCase{"TwoPoints", Polygon({{0, 0}, {1, 0}}), "at least 3 points"},
        ShapeCase{"Crossed", Polygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), "PolygonCollider2D"},
        ShapeCase{"RepeatedPoint", Polygon({{0, 0}, {1, 0}, {1, 0}, {0, 1}}), "same place"},
        ShapeCase{"FlatBox", json{{"type", "BoxCollider2D"}, {"size", {1, 0}}}, "BoxCollider2D"},
        ShapeCase{"OnePointEdge", json{{"type", "EdgeCollider2D"}, {"points", {{0, 0}}}}, "at least 2 points"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolygonShapeProblem, AcceptsConvexPolygonsOfEitherWinding) {
  const std::vector<sb::Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<sb::Vec2> clockwise(square.rbegin(), square.rend());
  // The point (0.5, 0) lies on the straight line from (0, 0) to (1, 0), so a corner that does not
  // turn must still count as convex.
  const std::vector<sb::Vec2> withStraightCorner{{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}};
  EXPECT_EQ(sb::PolygonShapeProblem(square), "");
  EXPECT_EQ(sb::PolygonShapeProblem(clockwise), "");
  EXPECT_EQ(sb::PolygonShapeProblem(withStraightCorner), "");
}

TEST(EdgeCollider, ABallSlidesAcrossItsSeamsWithoutCatching) {
  PhysicsScene scene;
  json ground = {{"name", "Ground"},
                 {"components",
                  {{{"type", "EdgeCollider2D"}, {"friction", 0}, {"points", {{-10, 0}, {-5, 0}, {0, 0}, {5, 0}, {10, 0}}}}}}};
  json ball = Ball("Ball", {-8, 0.5f}, {{"fixedRotation", true}});
  ball["components"][1]["friction"] = 0;
  scene.Load({ground, ball});
  scene.Body("Ball").SetVelocity({6, 0});
  // Checking after each step catches a brief snag at the seams at x = -5 and x = 0, which the
  // final position alone could hide.
  for (int frame = 0; frame < 100; ++frame) {
    scene.Run(1);
    ASSERT_NEAR(scene.Body("Ball").velocity().x, 6, 1e-3f) << "frame " << frame;
    ASSERT_NEAR(scene.Body("Ball").velocity().y, 0, 0.05f) << "frame " << frame;
  }
  // 100 steps are 2 seconds, so the ball travels from -8 to -8 + 6 * 2 = 4.
  EXPECT_NEAR(scene.Object("Ball").Position().x, 4, 0.01f);
}

TEST(EdgeCollider, IsSolidFromBothSides) {
  PhysicsScene scene;
  json line = {{"name", "Line"}, {"components", {{{"type", "EdgeCollider2D"}, {"points", {{-5, 0}, {5, 0}}}}}}};
  // Negative gravity makes the lower ball fall upwards onto the line. The two are 2 units apart in
  // x, so they cannot touch each other through it.
  scene.Load({line, Ball("Above", {0, 2}), Ball("Below", {2, -2}, {{"gravityScale", -1}})});
  scene.Run(100);
  EXPECT_NEAR(scene.Object("Above").Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(scene.Object("Below").Position().y, -0.5f, 0.02f);
}

}  // namespace
}  // namespace physics_test
