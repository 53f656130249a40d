// Tile layers at camera scales that put tile edges between pixels: neighbouring tiles must
// still meet, leaving no pixel of the camera's background inside the area they cover. At a
// whole scale, a map looks as Tiled itself draws it (tmxrasterizer, from the tiled package).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>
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

bool TmxRasterizerInstalled() { return std::system("command -v tmxrasterizer >/dev/null 2>&1") == 0; }

// Every tile of the set, mirrored across x, y and the diagonal in turn, so that a tile drawn
// the wrong way round shows as well as one out of place.
nlohmann::json TurnedTilesMap(MapEngine& t) {
  nlohmann::json m = FullMap(t);
  constexpr uint32_t kFlips[] = {0, 0x80000000u, 0x40000000u, 0x20000000u, 0xA0000000u, 0xC0000000u};
  nlohmann::json data = nlohmann::json::array();
  for (uint32_t i = 0; i < 48; ++i) data.push_back((1 + i % 4) | kFlips[(i / 4 + i) % 6]);
  m["layers"][0]["data"] = data;
  return m;
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface ReadRgba(const std::string& file) {
  Surface image(IMG_Load(file.c_str()), SDL_FreeSurface);
  if (!image) return Surface(nullptr, SDL_FreeSurface);
  return Surface(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

sb::Rgba8 PixelOf(const SDL_Surface& s, int x, int y) {
  const auto* p = static_cast<const unsigned char*>(s.pixels) + y * s.pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

int Difference(sb::Rgba8 a, sb::Rgba8 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Two target pixels a map pixel at 32 pixels a unit: the view (108 x 192) shows the map's
// whole height and the middle of its width. Filtering may shade a pixel a little; a seam shows
// the camera's black and a tile out of place or turned wrongly shows another tile's colours.
TEST(TileSeams, AWholeScaleLooksAsTiledDrawsTheMap) {
  if (!TmxRasterizerInstalled())
    GTEST_SKIP() << "tmxrasterizer is not installed (the tiled package: scripts/install-deps.sh scripts/tiled-packages.txt)";
  MapEngine t;
  t.WriteMap("Turned", TurnedTilesMap(t));
  t.LoadLevel("Turned");
  sb::Camera* camera = sb::Camera::Main(t.engine());
  ASSERT_NE(camera, nullptr);
  camera->orthographicSize = 3;
  t.Run(1);

  const std::string tiled = (t.assets() / "tiled.png").string();
  const std::string command = "QT_QPA_PLATFORM=offscreen tmxrasterizer --scale 2 --no-smoothing --show-layer Ground '" +
                              t.MapFile("Turned").string() + "' '" + tiled + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const Surface reference = ReadRgba(tiled);
  ASSERT_TRUE(reference) << IMG_GetError();
  ASSERT_EQ(reference->w, 256);
  ASSERT_EQ(reference->h, 192);

  const sb::ViewTransform view = camera->View();
  const sb::Vec2 mapTopLeft = view.WorldToTarget({0, 0});
  const int offsetX = static_cast<int>(std::lround(-mapTopLeft.x)), offsetY = static_cast<int>(std::lround(-mapTopLeft.y));
  auto& render = t.engine().Get<sb::RenderSystem>();
  int worst = 0;
  std::string where;
  for (int y = 0; y < view.height; ++y)
    for (int x = 0; x < view.width; ++x) {
      const int d = Difference(render.ReadPixel(x, y), PixelOf(*reference, x + offsetX, y + offsetY));
      if (d > worst) {
        worst = d;
        where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  EXPECT_LE(worst, 40) << "the frame differs from Tiled's picture by " << worst << " at " << where;
}

}  // namespace
