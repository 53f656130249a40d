// Tile layers at camera scales that put tile edges between pixels: neighbouring tiles must
// still meet, leaving no pixel of the camera's background inside the area they cover.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "tilemap_fixture.h"

namespace {

using testing_support::MapEngine;

unsigned char Byte(float v) { return static_cast<unsigned char>(sb::Clamp01(v) * 255.f + 0.5f); }

// 8 x 6 tiles of the sample tileset, every cell filled, with a camera on its middle.
nlohmann::json FullMap(MapEngine& t) {
  nlohmann::json m = t.ReadMap("Sample");
  nlohmann::json data = nlohmann::json::array();
  for (int i = 0; i < 48; ++i) data.push_back(1 + i % 4);
  m["layers"] = {{{"id", 1}, {"name", "Ground"}, {"type", "tilelayer"}, {"width", 8}, {"height", 6},
                  {"x", 0}, {"y", 0}, {"opacity", 1}, {"visible", true}, {"data", data}},
                 {{"id", 2}, {"name", "View"}, {"type", "objectgroup"}, {"opacity", 1}, {"visible", true},
                  {"objects", {{{"id", 30}, {"type", "Prefabs/Test/Camera"}, {"x", 64}, {"y", 48}, {"point", true}}}}}};
  return m;
}

class TileSeams : public ::testing::TestWithParam<float> {};

TEST_P(TileSeams, NoBackgroundShowsBetweenTilesAtFractionalScales) {
  MapEngine t;
  t.WriteMap("Full", FullMap(t));
  t.LoadLevel("Full");
  sb::Camera* camera = sb::Camera::Main(t.engine());
  ASSERT_NE(camera, nullptr);
  camera->orthographicSize = GetParam();
  t.Run(1);

  const sb::ViewTransform view = camera->View();
  const sb::Color bg = camera->backgroundColor;
  const sb::Rgba8 background{Byte(bg.r), Byte(bg.g), Byte(bg.b), 255};
  // The map spans (0, 0) to (8, -6); a pixel's margin off its outline, where rounding may leave the edge.
  const sb::Vec2 topLeft = view.WorldToTarget({0, 0}), bottomRight = view.WorldToTarget({8, -6});
  const int x0 = std::max(0, static_cast<int>(std::ceil(topLeft.x)) + 1);
  const int y0 = std::max(0, static_cast<int>(std::ceil(topLeft.y)) + 1);
  const int x1 = std::min(view.width, static_cast<int>(std::floor(bottomRight.x)) - 1);
  const int y1 = std::min(view.height, static_cast<int>(std::floor(bottomRight.y)) - 1);
  ASSERT_LT(x0, x1);
  ASSERT_LT(y0, y1);
  auto& render = t.engine().Get<sb::RenderSystem>();
  int gaps = 0;
  std::string first;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (render.ReadPixel(x, y) == background && gaps++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  EXPECT_EQ(gaps, 0) << "background pixels inside the tiles, the first at " << first << " at "
                     << view.PixelsPerUnit() << " pixels a unit";
}

// Pixels a unit of 192 / (2 * size): 25.9, 18.1, 14.2, 12.3, 8.5 and 24 exactly.
INSTANTIATE_TEST_SUITE_P(Scales, TileSeams, ::testing::Values(3.7f, 5.3f, 6.75f, 7.8f, 11.3f, 4.f));

}  // namespace
