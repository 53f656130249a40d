// Tile layers at camera scales that put tile edges between pixels: neighbouring tiles must
// still meet, leaving no pixel of the camera's background inside the area they cover. At a
// whole scale, a map looks as Tiled itself draws it (tmxrasterizer, from the tiled package).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Tiled's picture is see-through where no tile covers it; the engine draws over the camera's
// black, so a reference pixel is taken as it shows over black.
sb::Rgba8 PixelOverBlack(const SDL_Surface& s, int x, int y) {
  const auto* p = static_cast<const unsigned char*>(s.pixels) + y * s.pitch + x * 4;
  auto over = [a = p[3]](unsigned char c) { return static_cast<unsigned char>((c * a + 127) / 255); };
  return {over(p[0]), over(p[1]), over(p[2]), 255};
}

// Tiled's own picture of the map's ground layer at `scale`; null (with a failure) if it cannot be made.
Surface Rasterize(MapEngine& t, const std::string& map, int scale) {
  const std::string tiled = (t.assets() / (map + ".png")).string();
  const std::string command = "QT_QPA_PLATFORM=offscreen tmxrasterizer --scale " + std::to_string(scale) +
                              " --no-smoothing --show-layer Ground '" + t.MapFile(map).string() + "' '" + tiled +
                              "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << command;
    return Surface(nullptr, SDL_FreeSurface);
  }
  Surface image = ReadRgba(tiled);
  if (!image) ADD_FAILURE() << tiled << ": " << IMG_GetError();
  return image;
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

  const Surface reference = Rasterize(t, "Turned", 2);
  ASSERT_TRUE(reference);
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
      const int d = Difference(render.ReadPixel(x, y), PixelOverBlack(*reference, x + offsetX, y + offsetY));
      if (d > worst) {
        worst = d;
        where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  EXPECT_LE(worst, 40) << "the frame differs from Tiled's picture by " << worst << " at " << where;
}

// The game's own tilesets: every tile in each of its eight turns, two to a row, drawn at their
// own 40 pixels a unit and compared with Tiled's picture screen by screen down the column.
class GameTileset : public ::testing::TestWithParam<const char*> {};

nlohmann::json EveryTileMap(const std::string& tileset, int tileCount, int rows) {
  nlohmann::json data = nlohmann::json::array();
  for (int i = 0; i < 2 * rows; ++i) data.push_back((1 + (i / 8) % tileCount) | static_cast<uint32_t>(i % 8) << 29);
  return {{"type", "map"}, {"version", "1.8"}, {"orientation", "orthogonal"}, {"renderorder", "right-down"},
          {"width", 2}, {"height", rows}, {"tilewidth", 40}, {"tileheight", 40}, {"infinite", false},
          {"properties", {{{"name", "exportScale"}, {"type", "float"}, {"value", 0.025}}}},
          {"tilesets", {{{"firstgid", 1}, {"source", "../tilesets/" + tileset + ".tsj"}}}},
          {"layers",
           {{{"id", 1}, {"name", "Ground"}, {"type", "tilelayer"}, {"width", 2}, {"height", rows}, {"x", 0},
             {"y", 0}, {"opacity", 1}, {"visible", true}, {"data", data}},
            {{"id", 2}, {"name", "View"}, {"type", "objectgroup"}, {"opacity", 1}, {"visible", true},
             {"objects", {{{"id", 30}, {"type", "Prefabs/Test/Camera"}, {"x", 40}, {"y", 96}, {"point", true}}}}}}}};
}

TEST_P(GameTileset, EveryTileLooksAsTiledDrawsIt) {
  if (!TmxRasterizerInstalled())
    GTEST_SKIP() << "tmxrasterizer is not installed (the tiled package: scripts/install-deps.sh scripts/tiled-packages.txt)";
  const std::string tileset = GetParam();
  MapEngine t;
  const std::filesystem::path from = std::filesystem::path(SLINGBOUND_ASSETS) / "levels" / "tilesets";
  const nlohmann::json set = nlohmann::json::parse(std::ifstream(from / (tileset + ".tsj")));
  for (const std::string& file : {tileset + ".tsj", set.at("image").get<std::string>()})
    std::filesystem::copy_file(from / file, t.assets() / "tilesets" / file,
                               std::filesystem::copy_options::overwrite_existing);
  const int rows = set.at("tilecount").get<int>() * 4;
  t.WriteMap("EveryTile", EveryTileMap(tileset, set.at("tilecount"), rows));
  t.LoadLevel("EveryTile");
  sb::Camera* camera = sb::Camera::Main(t.engine());
  ASSERT_NE(camera, nullptr);
  camera->orthographicSize = 2.4f;  // 40 pixels a unit on the 192 pixels of the view's height
  const Surface reference = Rasterize(t, "EveryTile", 1);
  ASSERT_TRUE(reference);
  ASSERT_EQ(reference->h, rows * 40);

  auto& render = t.engine().Get<sb::RenderSystem>();
  int worst = 0;
  std::string where;
  for (float y = -2.4f; y > -rows; y -= 4) {
    camera->gameObject().SetPosition({1, y, camera->gameObject().Position().z});
    t.Run(1);
    const sb::ViewTransform view = camera->View();
    const sb::Vec2 mapTopLeft = view.WorldToTarget({0, 0});
    const int offsetX = static_cast<int>(std::lround(-mapTopLeft.x)), offsetY = static_cast<int>(std::lround(-mapTopLeft.y));
    for (int py = 0; py < view.height; ++py)
      for (int px = 0; px < view.width; ++px) {
        const int mx = px + offsetX, my = py + offsetY;
        if (mx < 0 || my < 0 || mx >= reference->w || my >= reference->h) continue;
        const int d = Difference(render.ReadPixel(px, py), PixelOverBlack(*reference, mx, my));
        if (d > worst) {
          worst = d;
          where = "map pixel (" + std::to_string(mx) + ", " + std::to_string(my) + "), tile " +
                  std::to_string(1 + ((my / 40) * 2 + mx / 40) / 8);
        }
      }
  }
  EXPECT_LE(worst, 8) << tileset << " drawn differs from Tiled's picture by " << worst << " at " << where;
}

INSTANTIATE_TEST_SUITE_P(Worlds, GameTileset, ::testing::Values("terrain", "terrain_world2"));

}  // namespace
