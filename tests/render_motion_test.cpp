// Smooth motion: physics steps 50 times a second whatever the frame rate, and a flying ball
// is drawn between its last two steps, so it moves on screen in every frame.
#include <gtest/gtest.h>

#include "platform/physics/add_physics_system.h"
#include "platform/physics/rigidbody_2d.h"
#include "render_fixture.h"

namespace {

using testing_support::HeadlessOptions;
using testing_support::RenderScene;

// The brightness-weighted mean column of the last frame: where the ball is drawn, to a
// fraction of a pixel.
double DrawnColumn(RenderScene& scene, int width, int height) {
  double weight = 0, sum = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const sb::Rgba8 p = scene.ScreenPixel(x, y);
      const double brightness = p.r + p.g + p.b;
      weight += brightness;
      sum += brightness * x;
    }
  return weight > 0 ? sum / weight : -1;
}

TEST(SmoothMotion, AFlyingBallMovesOnScreenInEveryFrameAtCommonRefreshRates) {
  constexpr int kWidth = 200, kHeight = 100;  // 10 px a unit: the camera shows 20 × 10 units
  for (int fps : {60, 120, 144}) {
    RenderScene scene(HeadlessOptions(kWidth, kHeight));
    sb::AddPhysicsSystem(scene.engine(), HeadlessOptions(kWidth, kHeight));
    scene.Load(R"({"objects": [
      {"name": "Camera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000FF"}]},
      {"name": "Ball", "position": [-8, 0],
       "components": [{"type": "Rigidbody2D", "gravityScale": 0, "linearDrag": 0},
                      {"type": "CircleCollider2D", "radius": 0.5},
                      {"type": "SpriteRenderer", "sprite": "sprites/balls/PlayerBall_v3.png"}]}
    ]})");
    // 15 units a second: 150 px a second, about one pixel a frame at 144 frames a second.
    scene.Find("Ball").GetComponent<sb::Rigidbody2D>()->SetVelocity({15, 0});
    const double dt = 1.0 / fps;
    scene.Run(4, dt);  // past the first physics step: the ball is in flight
    double last = DrawnColumn(scene, kWidth, kHeight);
    for (int frame = 1; frame < fps / 2; ++frame) {
      scene.Run(1, dt);
      const double column = DrawnColumn(scene, kWidth, kHeight);
      EXPECT_GT(column - last, 0.25) << fps << " frames a second, frame " << frame;
      last = column;
    }
  }
}

}  // namespace
