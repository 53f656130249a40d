#include <gtest/gtest.h>

#include <string>

#include "platform/physics/rigidbody_2d.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

std::string Teleport(const std::string& name, float x, float rotation) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0], "rotation": )" +
         std::to_string(rotation) +
         R"(, "components": [{"type": "CircleCollider2D", "radius": 1, "isTrigger": true}, {"type": "PortalBall"}],
             "children": [{"name": "point", "position": [4, 0, 0]}]})";
}

// A teleport manager holding `teleports` (name, x, rotation), and a ball without gravity or drag.
struct TeleportScene {
  explicit TeleportScene(const std::string& teleports) {
    test.LoadSceneJson("Teleports", R"({"objects": [
      {"name": "Pair", "components": [{"type": "PortalBallManager"}], "children": [)" + teleports + R"(]},
      {"name": "Ball", "tag": "Player", "position": [0, -30, 0], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "linearDrag": 0},
        {"type": "CircleCollider2D", "radius": 0.5}]}]})");
    test.RunFrames(1);
  }
  sb::GameObject& Ball() { return *test->world().Find("Ball"); }
  // The ball put on a teleport, moving; one physics step for the entry.
  void Send(const std::string& teleport, sb::Vec2 velocity) {
    Ball().SetPosition(test->world().Find("Pair/" + teleport)->Position());
    Ball().GetComponent<sb::Rigidbody2D>()->SetVelocity(velocity);
    test.RunFrames(1);
  }
  sb::Vec2 Velocity() { return Ball().GetComponent<sb::Rigidbody2D>()->velocity(); }

  TestEngine test;
};

struct VelocityCase {
  const char* what;
  float entryRotation, exitRotation;
  sb::Vec2 in, out;
};

// The part along the entry's right axis leaves along the partner's right axis, always out of
// its right side; the part along the up axis keeps its sign; the speed stays.
TEST(Teleport, CarriesTheVelocityIntoThePartnersAxes) {
  const VelocityCase cases[] = {
      {"along the right axis", 0, 0, {8, 0}, {8, 0}},
      {"against the right axis", 0, 0, {-8, 0}, {8, 0}},
      {"along the up axis only", 0, 0, {0, 6}, {0, 6}},
      {"into a partner turned a quarter", 0, 90, {8, 3}, {-3, 8}},
      {"from an entry turned a quarter", 90, 0, {0, -8}, {8, 0}},
      {"from an entry turned half", 180, 0, {-8, 2}, {8, -2}},
  };
  for (const VelocityCase& c : cases) {
    SCOPED_TRACE(c.what);
    TeleportScene scene(Teleport("A", 0, c.entryRotation) + "," + Teleport("B", 20, c.exitRotation));
    scene.Send("A", c.in);
    const sb::Vec3 exit = scene.test->world().Find("Pair/B/point")->Position();
    EXPECT_NEAR(scene.Ball().Position().x, exit.x, 1e-3f);
    EXPECT_NEAR(scene.Ball().Position().y, exit.y, 1e-3f);
    EXPECT_NEAR(scene.Velocity().x, c.out.x, 1e-3f);
    EXPECT_NEAR(scene.Velocity().y, c.out.y, 1e-3f);
  }
}

TEST(Teleport, APairWorksBothWays) {
  TeleportScene scene(Teleport("A", 0, 0) + "," + Teleport("B", 20, 0));
  scene.Send("B", {5, 0});
  EXPECT_NEAR(scene.Ball().Position().x, 4, 1e-3f) << "out at A's point";
}

// A manager with one or three teleports links none of them.
TEST(Teleport, AnUnpairedTeleportDoesNothing) {
  for (const std::string& teleports :
       {Teleport("A", 0, 0), Teleport("A", 0, 0) + "," + Teleport("B", 20, 0) + "," + Teleport("C", 40, 0)}) {
    TeleportScene scene(teleports);
    scene.Send("A", {5, 0});
    EXPECT_NEAR(scene.Ball().Position().x, 0.1f, 1e-3f) << "moved on by its own speed only";
    EXPECT_EQ(scene.Velocity(), sb::Vec2(5, 0));
  }
}

}  // namespace
