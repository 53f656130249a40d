// Camera conversions and where things land on the screen.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using testing_support::HeadlessOptions;
using testing_support::RenderScene;

// The camera's own position is only (0, 0, -10), so its place in the world, (3, -20, -10), comes
// from the parent. Conversions that used the local position would miss every expected point below.
constexpr const char* kCameraScene = R"({"objects": [
  {"name": "Rig", "position": [3, -20, 0], "children": [
    {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 4}]}
  ]}
]})";

// Needs a scene loaded from kCameraScene: Find throws when the path is missing, but the component
// pointer is dereferenced unchecked.
sb::Camera& CameraOf(RenderScene& scene) { return *scene.Find("Rig/Camera").GetComponent<sb::Camera>(); }

TEST(Camera, ScreenOriginIsTheBottomLeftOfTheView) {
  RenderScene scene(HeadlessOptions(100, 200));
  scene.Load(kCameraScene);
  sb::Camera& camera = CameraOf(scene);
  // 200 pixels show 8 units: 25 pixels a unit; the view is 4 units wide.
  struct Case {
    sb::Vec3 screen;
    sb::Vec3 world;
  } cases[] = {
      {{0, 0, 0}, {1, -24, 0}},      // bottom-left
      {{100, 200, 0}, {5, -16, 0}},  // top-right
      {{50, 100, 7}, {3, -20, 7}},   // centre; z passes through
      {{25, 150, 0}, {2, -18, 0}},
  };
  // The last case by hand: 25 is 25 pixels left of the centre column 50, so one unit left of x 3,
  // giving 2. 150 is 50 pixels above the centre row 100, so two units above -20, giving -18.
  for (const Case& c : cases) {
    sb::Vec3 world = camera.ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-4) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(world.y, c.world.y, 1e-4) << c.screen.x << "," << c.screen.y;
    EXPECT_EQ(world.z, c.world.z);
    sb::Vec3 back = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
  }
  EXPECT_EQ(camera.PixelWidth(), 100);
  EXPECT_EQ(camera.PixelHeight(), 200);
  EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
  sb::Bounds view = camera.ViewBounds();
  // The view reaches 2 units sideways and 4 up from (3, -20): 3 - 2 = 1 and -20 + 4 = -16.
  EXPECT_NEAR(view.Min().x, 1, 1e-4);
  EXPECT_NEAR(view.Max().y, -16, 1e-4);
}

TEST(Camera, MainCameraIsTheFirstEnabled) {
  RenderScene scene;
  scene.Load(R"({"objects": [
    {"name": "Off", "active": false, "components": [{"type": "Camera"}]},
    {"name": "First", "components": [{"type": "Camera"}]},
    {"name": "Second", "components": [{"type": "Camera"}]}
  ]})");
  sb::Engine& engine = scene.engine();
  // "Off" is listed first but inactive, so it must be passed over.
  EXPECT_EQ(sb::Camera::Main(engine), scene.Find("First").GetComponent<sb::Camera>());
  scene.Find("First").SetActive(false);
  // No frame runs after SetActive, so Main has to notice the change at once.
  EXPECT_EQ(sb::Camera::Main(engine), scene.Find("Second").GetComponent<sb::Camera>());
  scene.Find("Second").SetActive(false);
  EXPECT_EQ(sb::Camera::Main(engine), nullptr);
}

// What the camera says about a point must be where the point is drawn.
TEST(Camera, DrawingAgreesWithWorldToScreen) {
  RenderScene scene(HeadlessOptions(100, 200));
  scene.Load(R"({"objects": [
    {"name": "Camera", "position": [3, -20, -10], "components": [{"type": "Camera", "orthographicSize": 4, "backgroundColor": "#000000"}]},
    {"name": "Dot", "position": [2, -17, 0], "scale": 0.2,
     "components": [{"type": "SpriteRenderer", "sprite": "sprites/ui/fade.png", "color": "#FF0000"}]}
  ]})");
  scene.Run(1);
  // One unit left of the camera and three above it: 50 - 25 = 25 and 100 + 75 = 175.
  sb::Vec3 screen = sb::Camera::Main(scene.engine())->WorldToScreenPoint({2, -17, 0});
  EXPECT_EQ(screen.x, 25);
  EXPECT_EQ(screen.y, 175);  // near the top: y grows upwards
  EXPECT_EQ(scene.ScreenPixel(25, 175), (sb::Rgba8{255, 0, 0, 255}));
  // Row 25 is row 175 mirrored about the middle, so a picture drawn upside down would put the dot
  // here.
  EXPECT_EQ(scene.ScreenPixel(25, 25), (sb::Rgba8{0, 0, 0, 255}));
}

}  // namespace
