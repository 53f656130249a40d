// What ends up on screen: drawing order, tint, bounds, tiling and texture offsets, lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using sb::Rgba8;
using testing_support::HeadlessOptions;
using testing_support::RenderScene;

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

// 64 x 64 pixels over 8 x 8 units centred on the origin: 8 pixels a unit.
const char* kCamera =
    R"({"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 4, "backgroundColor": "#000000"}]})";

std::string Square(const std::string& name, const std::string& color, int order, float z) {
  return R"({"name": ")" + name + R"(", "position": [0, 0, )" + std::to_string(z) +
         R"(], "components": [{"type": "SpriteRenderer", "sprite": "sprites/ui/fade.png", "color": ")" + color +
         R"(", "sortingOrder": )" + std::to_string(order) + "}]}";
}

TEST(Drawing, SortingOrderThenDepthThenEnableOrderDecidesWhatIsOnTop) {
  struct Case {
    const char* what;
    int redOrder, blueOrder;
    float redZ, blueZ;
    Rgba8 top;
  } cases[] = {
      {"higher order on top", 1, 0, 0, 0, kRed},
      {"higher order on top, listed first", 0, 3, 0, 0, kBlue},
      {"negative orders", -1, -5, 0, 0, kRed},
      {"same order: nearer z on top", 0, 0, -1, 2, kRed},
      {"order beats z", 0, 1, -5, 5, kBlue},
      {"same order and z: enabled later on top", 2, 2, 0, 0, kBlue},
  };
  for (const Case& c : cases) {
    RenderScene scene;
    scene.Load(std::string(R"({"objects": [)") + kCamera + "," + Square("Red", "#FF0000", c.redOrder, c.redZ) + "," +
               Square("Blue", "#0000FF", c.blueOrder, c.blueZ) + "]}");
    scene.Run(1);
    EXPECT_EQ(scene.ScreenPixel(32, 32), c.top) << c.what;
  }
}

TEST(Drawing, InactiveOrDisabledRenderersDrawNothing) {
  RenderScene scene;
  scene.Load(std::string(R"({"objects": [)") + kCamera + "," + Square("Red", "#FF0000", 0, 0) + "]}");
  scene.Run(1);
  EXPECT_EQ(scene.ScreenPixel(32, 32), kRed);
  scene.Find("Red").SetActive(false);
  scene.Run(1);
  EXPECT_EQ(scene.ScreenPixel(32, 32), kBlack);
  scene.Find("Red").SetActive(true);
  scene.Find("Red").GetComponent<sb::SpriteRenderer>()->SetEnabled(false);
  scene.Run(1);
  EXPECT_EQ(scene.ScreenPixel(32, 32), kBlack);
}

TEST(Drawing, SpriteCoversItsBoundsAfterScaleAndPivot) {
  RenderScene scene;
  // fade.png is 16 pixels at 16 pixels a unit: one unit square, pivot in the middle.
  scene.Load(std::string(R"({"objects": [)") + kCamera + R"(,
    {"name": "Wide", "position": [1, -1, 0], "scale": [4, 2, 1],
     "components": [{"type": "SpriteRenderer", "sprite": "sprites/ui/fade.png", "color": "#FF0000"}]}
  ]})");
  scene.Run(1);
  sb::Bounds bounds = scene.Find("Wide").GetComponent<sb::SpriteRenderer>()->WorldBounds();
  EXPECT_NEAR(bounds.Min().x, -1, 1e-5);
  EXPECT_NEAR(bounds.Max().x, 3, 1e-5);
  EXPECT_NEAR(bounds.Min().y, -2, 1e-5);
  EXPECT_NEAR(bounds.Max().y, 0, 1e-5);
  // x from -1 to 3 is pixels 24 to 56; y from -2 to 0 is pixels 16 to 32.
  EXPECT_EQ(scene.ScreenPixel(25, 17), kRed);
  EXPECT_EQ(scene.ScreenPixel(55, 31), kRed);
  EXPECT_EQ(scene.ScreenPixel(22, 24), kBlack);
  EXPECT_EQ(scene.ScreenPixel(58, 24), kBlack);
  EXPECT_EQ(scene.ScreenPixel(40, 34), kBlack);
}

// fade.png is marked opaque: in software it is drawn from a copy scaled to the view, which
// must follow the camera's scale both ways, and blend once its colour fades it.
TEST(Drawing, OpaquePictureFollowsTheCameraScaleAndFades) {
  RenderScene scene;
  scene.Load(std::string(R"({"objects": [)") + kCamera + "," + Square("Red", "#FF0000", 0, 0) + "]}");
  auto* camera = scene.Find("Camera").GetComponent<sb::Camera>();
  struct Step {
    float size;
    int inside, outside;  // x on the middle row: one unit is pixels 28 to 36 at size 4
  } steps[] = {{4, 35, 37}, {2, 39, 41}, {4, 35, 37}, {1, 47, 49}};
  for (const Step& step : steps) {
    camera->orthographicSize = step.size;
    scene.Run(1);
    EXPECT_EQ(scene.ScreenPixel(step.inside, 32), kRed) << "at size " << step.size;
    EXPECT_EQ(scene.ScreenPixel(step.outside, 32), kBlack) << "at size " << step.size;
  }
  scene.Find("Red").GetComponent<sb::SpriteRenderer>()->color = sb::Color{1, 0, 0, 0.5f};
  scene.Run(1);
  const Rgba8 half = scene.ScreenPixel(40, 32);
  EXPECT_NEAR(half.r, 128, 3);
  EXPECT_EQ(half.g, 0);
}

// A tinted picture is drawn from a piece with the tint baked in, one per tint: a fade that
// changes the tint every frame (more tints than a part keeps) must show each frame's own, and
// the first tint again looks as it did the first time.
TEST(Drawing, ATintThatKeepsChangingShowsEachFramesOwn) {
  RenderScene scene;
  scene.Load(std::string(R"({"objects": [)") + kCamera + R"(, {"name": "Ball", "scale": [4, 4, 1],
    "components": [{"type": "SpriteRenderer", "sprite": "sprites/balls/PlayerBall_cat.png"}]}]})");
  auto* ball = scene.Find("Ball").GetComponent<sb::SpriteRenderer>();
  auto centre = [&](float alpha) {
    ball->color = sb::Color{1, 1, 1, alpha};
    scene.Run(1);
    return scene.ScreenPixel(32, 32);
  };
  const Rgba8 full = centre(1);
  ASSERT_GT(full.r + full.g + full.b, 150) << "the ball is not in the middle of the view";
  const Rgba8 first = centre(0.9f);
  for (float alpha : {0.8f, 0.6f, 0.5f, 0.4f, 0.25f}) {
    const Rgba8 faded = centre(alpha);
    EXPECT_NEAR(faded.r, full.r * alpha, 3) << "at alpha " << alpha;
    EXPECT_NEAR(faded.g, full.g * alpha, 3) << "at alpha " << alpha;
  }
  EXPECT_EQ(centre(0.9f), first);
}

// A mirrored sprite is the mirror image of the plain one: the gun faces one way, 32 pixels
// square in the middle of the view.
TEST(Drawing, FlipsMirrorThePictureAroundItsPivot) {
  auto frame = [](bool flipX, bool flipY) {
    RenderScene scene;
    scene.Load(std::string(R"({"objects": [)") + kCamera + R"(, {"name": "Gun", "scale": [4, 4, 1],
      "components": [{"type": "SpriteRenderer", "sprite": "sprites/hazards/gun.png", "flipX": )" +
               (flipX ? "true" : "false") + R"(, "flipY": )" + (flipY ? "true" : "false") + "}]}]}");
    scene.Run(1);
    std::vector<Rgba8> pixels;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) pixels.push_back(scene.ScreenPixel(x, y));
    return pixels;
  };
  const std::vector<Rgba8> plain = frame(false, false);
  for (auto [flipX, flipY] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
    const std::vector<Rgba8> flipped = frame(flipX, flipY);
    int worst = 0, unlike = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const Rgba8 a = plain[static_cast<size_t>(y * 64 + x)];
        const Rgba8 b = flipped[static_cast<size_t>((flipY ? 63 - y : y) * 64 + (flipX ? 63 - x : x))];
        const Rgba8 same = flipped[static_cast<size_t>(y * 64 + x)];
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        unlike += !(a == same);
      }
    EXPECT_LE(worst, 2) << "flipX " << flipX << " flipY " << flipY;
    EXPECT_GT(unlike, 0) << "the picture looks the same mirrored, so the test shows nothing";
  }
}

TEST(Drawing, BoundsFollowRotationAndTiledSize) {
  RenderScene scene;
  scene.Load(std::string(R"({"objects": [)") + kCamera + R"(,
    {"name": "Turned", "rotation": 45, "components": [{"type": "SpriteRenderer", "sprite": "sprites/ui/fade.png"}]},
    {"name": "Strip", "position": [0, 2, 0], "components": [{"type": "SpriteRenderer", "sprite": "sprites/ui/fade.png",
      "drawMode": "tiled", "size": [6, 0.5]}]},
    {"name": "Empty", "components": [{"type": "SpriteRenderer"}]}
  ]})");
  sb::Bounds turned = scene.Find("Turned").GetComponent<sb::SpriteRenderer>()->WorldBounds();
  EXPECT_NEAR(turned.extents.x, std::sqrt(0.5f), 1e-5);
  EXPECT_NEAR(turned.extents.y, std::sqrt(0.5f), 1e-5);
  sb::Bounds strip = scene.Find("Strip").GetComponent<sb::SpriteRenderer>()->WorldBounds();
  EXPECT_NEAR(strip.Size().x, 6, 1e-5);
  EXPECT_NEAR(strip.Size().y, 0.5f, 1e-5);
  EXPECT_NEAR(strip.center.y, 2, 1e-5);
  EXPECT_EQ(scene.Find("Empty").GetComponent<sb::SpriteRenderer>()->WorldBounds().Size(), (sb::Vec2{0, 0}));
}

// A picture with distinct columns, tiled across the view, read back as a row of pixels.
std::vector<Rgba8> RowWithOffset(float offset) {
  RenderScene scene;
  scene.Load(std::string(R"({"objects": [)") + kCamera + R"(,
    {"name": "Ball", "components": [{"type": "SpriteRenderer", "sprite": "sprites/balls/PlayerBall_cat.png",
      "drawMode": "tiled", "size": [8, 1], "textureOffset": [)" + std::to_string(offset) + R"(, 0]}]}
  ]})");
  scene.Run(1);
  std::vector<Rgba8> row;
  for (int x = 0; x < 64; ++x) row.push_back(scene.ScreenPixel(x, 32));
  return row;
}

TEST(Drawing, TextureOffsetShiftsThePictureAndWraps) {
  // The ball is one unit (8 pixels) wide, so the row repeats every 8 pixels.
  const std::vector<Rgba8> base = RowWithOffset(0);
  EXPECT_EQ(RowWithOffset(1), base);
  EXPECT_EQ(RowWithOffset(-2), base);
  // An offset of a half shows, at each pixel, what lay half a picture further right.
  const std::vector<Rgba8> half = RowWithOffset(0.5f);
  EXPECT_EQ(RowWithOffset(1.5f), half);
  EXPECT_NE(half, base);
  for (int x = 0; x + 4 < 64; ++x) EXPECT_EQ(half[x], base[x + 4]) << "pixel " << x;
}

std::vector<Rgba8> BallTurnedBy(float degrees) {
  RenderScene scene;
  scene.Load(std::string(R"({"objects": [)") + kCamera + R"(,
    {"name": "Ball", "rotation": )" + std::to_string(degrees) + R"(, "scale": [6, 6],
      "components": [{"type": "SpriteRenderer", "sprite": "sprites/balls/PlayerBall_v3.png"}]}]})");
  scene.Run(1);
  std::vector<Rgba8> pixels;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) pixels.push_back(scene.ScreenPixel(x, y));
  return pixels;
}

// The software target takes axis-aligned quads down a rectangle-copy path of its own.
TEST(Drawing, QuarterTurnsDrawLikeTheTurnsBesideThem) {
  for (float quarter : {90.f, 180.f, 270.f}) {
    SCOPED_TRACE(quarter);
    const std::vector<Rgba8> exact = BallTurnedBy(quarter), beside = BallTurnedBy(quarter + 0.01f);
    int differing = 0;
    for (size_t i = 0; i < exact.size(); ++i) {
      const Rgba8 a = exact[i], b = beside[i];
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90) ++differing;
    }
    // The two paths filter edges differently (a few hundred pixels); a wrongly mapped picture
    // differs in most of the ball.
    EXPECT_LT(differing, static_cast<int>(exact.size() / 8));
  }
}

TEST(Drawing, LineRunsFromStartColourToEndColour) {
  RenderScene scene;
  scene.Load(std::string(R"({"objects": [)") + kCamera + R"(,
    {"name": "Beam", "components": [{"type": "LineRenderer", "positions": [[-4, 0, 0], [4, 0, 0]],
      "startWidth": 1, "endWidth": 1, "startColor": "#FF0000", "endColor": "#0000FF"}]}
  ]})");
  scene.Run(1);
  Rgba8 start = scene.ScreenPixel(0, 32), end = scene.ScreenPixel(63, 32), middle = scene.ScreenPixel(32, 32);
  EXPECT_GT(start.r, 240);
  EXPECT_LT(start.b, 15);
  EXPECT_GT(end.b, 240);
  EXPECT_LT(end.r, 15);
  EXPECT_NEAR(middle.r, 128, 8);
  EXPECT_NEAR(middle.b, 128, 8);
  EXPECT_EQ(scene.ScreenPixel(32, 40), kBlack);  // one unit wide: half a unit each side

  // The game moves the points at run time, in world coordinates.
  auto* line = scene.Find("Beam").GetComponent<sb::LineRenderer>();
  line->SetPosition(0, {0, -4, 0});
  line->SetPosition(1, {0, 4, 0});
  line->SetPosition(2, {9, 9, 0});
  scene.Run(1);
  EXPECT_EQ(scene.ScreenPixel(5, 32), kBlack);
  EXPECT_GT(scene.ScreenPixel(32, 1).r, 240);
  EXPECT_EQ(line->PositionCount(), 2);
  ASSERT_FALSE(scene.engine().log().Captured().empty());
  EXPECT_NE(scene.engine().log().Captured().back().find("no point 2"), std::string::npos);
}

TEST(Drawing, TexturedLineIsTintedByItsColours) {
  RenderScene scene;
  scene.Load(std::string(R"({"objects": [)") + kCamera + R"(,
    {"name": "Beam", "components": [{"type": "LineRenderer", "positions": [[-4, 0, 0], [4, 0, 0]], "startWidth": 2,
      "endWidth": 2, "startColor": "#00FF00", "endColor": "#00FF00", "sprite": "sprites/ui/fade_black.png"}]}
  ]})");
  scene.Run(1);
  EXPECT_EQ(scene.ScreenPixel(32, 32), kBlack);  // a black picture stays black whatever the tint
  scene.Find("Beam").GetComponent<sb::LineRenderer>()->sprite =
      scene.engine().resources().Load<sb::Sprite>("sprites/ui/fade.png");
  scene.Run(1);
  EXPECT_EQ(scene.ScreenPixel(32, 32), (Rgba8{0, 255, 0, 255}));
}

}  // namespace
