// Sprites take their scale, pivot and nine-slice border from assets/sprites/sprites.json.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/sprite.h"
#include "platform/render/sprite_catalog.h"
#include "platform/scene/data_error.h"
#include "render_fixture.h"
#include "support/test_engine.h"

namespace {

TEST(SpriteCatalog, SpritesCarryTheirManifestEntry) {
  testing_support::RenderScene scene;
  // Images are loaded through the engine's resources, whose assets folder holds the project's real
  // sprites, so the numbers below must agree with the manifest that ships with them.
  auto ball = scene.engine().resources().Load<sb::Sprite>("sprites/balls/PlayerBall_v3.png");
  EXPECT_EQ(ball->path, "sprites/balls/PlayerBall_v3.png");
  EXPECT_FLOAT_EQ(ball->pixelsPerUnit, 240);
  // The size in units is the pixel rectangle divided by the pixels per unit: at 240, a side of 120
  // pixels would be half a unit.
  EXPECT_EQ(ball->Size(), (sb::Vec2{ball->rect.w / 240, ball->rect.h / 240}));
  auto panel = scene.engine().resources().Load<sb::Sprite>("sprites/ui/panel_9slice.png");
  EXPECT_GT(panel->border.left, 0);
  // One texture however many users.
  EXPECT_EQ(ball, scene.engine().resources().Load<sb::Sprite>("sprites/balls/PlayerBall_v3.png"));
}

TEST(SpriteCatalog, UnlistedImagesAndPivotsFromTheBottomLeft) {
  auto dir = testing_support::FreshTempDir("catalog");
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the catalog opens it.
  std::ofstream(dir / "sprites.json")
      << R"({"sprites": {"a/foot.png": {"pixelsPerUnit": 10, "pivot": [0.5, 0]}, "a/sky.png": {"opaque": true}}})";
  sb::SpriteCatalog catalog(dir / "sprites.json");
  // Manifest keys leave out the leading "sprites/" that asset paths carry: "a/foot.png" is found
  // as "sprites/a/foot.png".
  sb::SpriteLook foot = catalog.Find("sprites/a/foot.png");
  EXPECT_EQ(foot.pixelsPerUnit, 10);
  EXPECT_FALSE(foot.opaque);
  EXPECT_TRUE(catalog.Find("sprites/a/sky.png").opaque);
  sb::Sprite sprite;
  sprite.rect = {0, 0, 20, 40};
  sprite.pixelsPerUnit = foot.pixelsPerUnit;
  sprite.pivot = foot.pivot;
  sb::Bounds bounds = sprite.LocalBounds();
  // 20 x 40 pixels at 10 a unit make 2 x 4 units. The pivot (0.5, 0) leaves one unit to either
  // side and all four above, hence (-1, 0) to (1, 4).
  EXPECT_EQ(bounds.Min(), (sb::Vec2{-1, 0}));  // stands on its pivot
  EXPECT_EQ(bounds.Max(), (sb::Vec2{1, 4}));
  // An image the manifest doesn't list is no error: it gets 40 pixels a unit and a centred pivot.
  sb::SpriteLook other = catalog.Find("sprites/a/other.png");
  EXPECT_EQ(other.pixelsPerUnit, 40);
  EXPECT_EQ(other.pivot, (sb::Vec2{0.5f, 0.5f}));
  std::filesystem::remove_all(dir);
}

TEST(SpriteCatalog, BadEntriesNameTheFileAndTheEntry) {
  struct Case {
    const char* text;
    // A place is a JSON pointer, in which a slash inside a key is written "~1", so "x/a.png" shows
    // as "x~1a.png". Text that doesn't parse has a byte position instead: the last case is 12
    // bytes long and ends too early, at byte 13.
    const char* place;
  } cases[] = {
      {R"({"sprites": {"x/a.png": {"pixelsPerUnit": 0}}})", "/sprites/x~1a.png/pixelsPerUnit"},
      {R"({"sprites": {"x/a.png": {"pivot": [0.5]}}})", "/sprites/x~1a.png/pivot"},
      {R"({"sprites": {"x/a.png": {"border": [1, 2, 3]}}})", "/sprites/x~1a.png/border"},
      {R"({"sprites": {"x/a.png": {"opaque": 1}}})", "/sprites/x~1a.png/opaque"},
      {R"({"sprites": []})", "/sprites"},
      {R"({"sprites": )", "byte 13"},
  };
  auto dir = testing_support::FreshTempDir("catalog-bad");
  for (const Case& c : cases) {
    // Opening the stream empties the file, so each case replaces the one before.
    std::ofstream(dir / "sprites.json") << c.text;
    try {
      sb::SpriteCatalog catalog(dir / "sprites.json");
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const sb::DataError& e) {
      EXPECT_EQ(e.Place(), c.place) << e.what();
      EXPECT_NE(std::string(e.what()).find("sprites.json"), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
