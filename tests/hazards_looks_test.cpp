#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/hazards/enemy_object.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

// The box around every picture drawn by `object` and its children, as placed (no spin yet).
sb::Bounds PictureOf(const sb::GameObject& object) {
  std::vector<sb::SpriteRenderer*> sprites;
  object.GetComponentsInChildren(sprites);
  sb::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const sb::SpriteRenderer* sprite : sprites) {
    const sb::Bounds b = sprite->WorldBounds();
    lo = {std::min(lo.x, b.Min().x), std::min(lo.y, b.Min().y)};
    hi = {std::max(hi.x, b.Max().x), std::max(hi.y, b.Max().y)};
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// The ball's diameter, as its template makes it.
float BallDiameter() {
  TestEngine test;
  test.LoadSceneJson("Ball", R"({"objects": [{"template": "Prefabs/Player/PlayerBall_v3", "name": "Ball"}]})");
  return 2 * test->world().Find("Ball")->GetComponent<sb::CircleCollider2D>()->radius;
}

float BallRadius() { return BallDiameter() / 2; }

// The box around a template's pictures, placed alone in a scene.
sb::Bounds PictureOfTemplate(const char* tmpl) {
  TestEngine test;
  test.LoadSceneJson("Look", std::string(R"({"objects": [{"template": ")") + tmpl + R"(", "name": "Thing"}]})");
  return PictureOf(*test->world().Find("Thing"));
}

// Every killing template as placed: its pictures read at phone size (at least the ball's size:
// a hazard smaller than the ball is missed), its killing shapes stay inside what is drawn
// (nothing unseen kills) and fill most of it (what looks sharp kills).
TEST(HazardLooks, KillingShapesMatchPicturesThatReadAtPhoneSize) {
  struct Case {
    const char* tmpl;
    sb::Vec2 leastPicture;  // in ball diameters
  };
  const Case cases[] = {
      {"Prefabs/Hazards/Spike", {1, 1}},
      {"Prefabs/Hazards/SpikeKick", {1.5f, 0.8f}},  // at rest: the tips show above the housing
      {"Prefabs/Hazards/Saw", {1, 1}},
      {"Prefabs/Hazards/SawRoad", {1, 1}},
      {"Prefabs/Hazards/SawMover", {1, 1}},
      {"Prefabs/Hazards/EnemyBall_1", {1, 1}},
      {"Prefabs/Hazards/EnemyBall_2", {1, 1}},
      {"Prefabs/Hazards/EnemyBall_3", {1, 1}},
  };
  const float ball = BallDiameter();
  constexpr float kSlack = 0.05f;  // the outline's half weight
  constexpr float kLeastCover = 0.8f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpl);
    TestEngine test;
    test.LoadSceneJson("Look", std::string(R"({"objects": [{"template": ")") + c.tmpl +
                                   R"(", "name": "Hazard", "position": [3, 4]}]})");
    sb::GameObject& hazard = *test->world().Find("Hazard");
    const sb::Bounds whole = PictureOf(hazard);
    EXPECT_GE(whole.Size().x, c.leastPicture.x * ball);
    EXPECT_GE(whole.Size().y, c.leastPicture.y * ball);

    std::vector<game::EnemyObject*> killers;
    hazard.GetComponentsInChildren(killers);
    ASSERT_FALSE(killers.empty());
    for (const game::EnemyObject* killer : killers) {
      const sb::Bounds picture = PictureOf(killer->gameObject());
      std::vector<sb::Collider2D*> shapes;
      killer->gameObject().GetComponentsInChildren(shapes);
      ASSERT_FALSE(shapes.empty());
      for (const sb::Collider2D* shape : shapes) {
        const sb::Bounds b = shape->bounds();
        SCOPED_TRACE(killer->gameObject().name());
        EXPECT_GE(b.Min().x, picture.Min().x - kSlack);
        EXPECT_GE(b.Min().y, picture.Min().y - kSlack);
        EXPECT_LE(b.Max().x, picture.Max().x + kSlack);
        EXPECT_LE(b.Max().y, picture.Max().y + kSlack);
        EXPECT_GE(b.Size().x, kLeastCover * picture.Size().x);
        EXPECT_GE(b.Size().y, kLeastCover * picture.Size().y);
      }
    }
  }
}

// What flies at the ball, and what the ball flies for, is seen as readily as the ball:
// bullets and sparks at least as long as it, stars, the exit portal and the teleports' exit
// marks at least as wide.
TEST(HazardLooks, ProjectilesPickupsAndPortalsAreAtLeastBallSized) {
  struct Case {
    const char* tmpl;
    sb::Vec2 leastPicture;  // in ball diameters
  };
  const Case cases[] = {
      {"Prefabs/Hazards/Bullet", {1, 0.7f}},         {"Prefabs/Mechanisms/Spark", {1, 1}},
      {"Prefabs/Stars/Star", {1.2f, 1.2f}},          {"Prefabs/Portals/Portal", {2, 2}},
      {"Prefabs/Portals/TeleportBlue", {1.2f, 1.2f}}, {"Prefabs/Portals/TeleportOrange", {1.2f, 1.2f}},
      {"Prefabs/Portals/TeleportExit", {1, 1}},
  };
  const float ball = BallDiameter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpl);
    const sb::Bounds picture = PictureOfTemplate(c.tmpl);
    EXPECT_GE(picture.Size().x, c.leastPicture.x * ball);
    EXPECT_GE(picture.Size().y, c.leastPicture.y * ball);
  }
}

// The checkpoint's flag is spotted across the screen: about as tall as the ball. It stands on
// the floor a ball's radius below its point, where the ball comes back to rest.
TEST(HazardLooks, TheCheckpointFlagStandsAboutThreeUnitsTallUnderTheBallItGivesBack) {
  TestEngine test;
  test.LoadSceneJson("Look", R"({"objects": [{"template": "Prefabs/Level/CheckPoint", "name": "CheckPoint"}]})");
  const sb::Bounds flag = PictureOf(*test->world().Find("CheckPoint"));
  EXPECT_GE(flag.Size().y, 3);
  EXPECT_GE(flag.Size().x, 2);
  EXPECT_NEAR(flag.Min().y, -BallRadius(), 0.01f);
}

// The colour of a screen row, each channel the median across the screen, so that stars, ledges
// and the ball do not count.
sb::Rgba8 RowColour(const sb::RenderSystem& render, int y) {
  std::vector<int> channel[3];
  for (int x = 0; x < render.Width(); x += 2) {
    const sb::Rgba8 p = render.ReadPixel(x, y);
    channel[0].push_back(p.r), channel[1].push_back(p.g), channel[2].push_back(p.b);
  }
  int median[3];
  for (int c = 0; c < 3; ++c) {
    std::nth_element(channel[c].begin(), channel[c].begin() + channel[c].size() / 2, channel[c].end());
    median[c] = channel[c][channel[c].size() / 2];
  }
  return {static_cast<unsigned char>(median[0]), static_cast<unsigned char>(median[1]),
          static_cast<unsigned char>(median[2]), 255};
}

int Step(sb::Rgba8 a, sb::Rgba8 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The climb of the Mechanisms level reads as one sky: where world 3's sky meets world 2's and
// world 2's meets world 1's, no row of the screen differs sharply from the next (the bare join
// is a step of about 57 levels).
TEST(MechanismsSkies, MeetWithoutAHardLine) {
  for (const float joinY : {-70.f, -140.f}) {
    SCOPED_TRACE(joinY);
    TestEngine test{std::pair{540, 960}};
    test->scenes().LoadSceneNow("Mechanisms");
    test.RunFrames(1);
    sb::GameObject* ball = testing_support::FindRootTagged(test->world(), "Player");
    ASSERT_NE(ball, nullptr);
    for (int frame = 0; frame < 90; ++frame) {  // the camera comes to rest on the held ball
      ball->SetPosition({24, joinY, 0});
      ball->GetComponent<sb::Rigidbody2D>()->SetVelocity({0, 0});
      test.RunFrames(1);
    }
    const sb::ViewTransform view = sb::Camera::Main(test.engine())->View();
    const auto& render = test->Get<sb::RenderSystem>();
    const int row = static_cast<int>(std::lround(view.WorldToTarget({24, joinY}).y));
    const int reach = static_cast<int>(8 * view.PixelsPerUnit());
    ASSERT_GT(row - reach, 0);
    ASSERT_LT(row + reach, render.Height() - 1);
    int worst = 0, at = 0;
    for (int y = row - reach; y < row + reach; ++y) {
      const int step = Step(RowColour(render, y), RowColour(render, y + 1));
      if (step > worst) worst = step, at = y - row;
    }
    EXPECT_LT(worst, 12) << "a step of " << worst << " at " << at << " pixels from the join";
  }
}

}  // namespace
