// The importer on the sample map of tests/data/tilemap (make_samples.py writes it, Tiled
// saves it): 8 x 6 tiles of 16 pixels, one tile one unit (exportScale 1/16).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/render/render_system.h"
#include "platform/scene/layers.h"
#include "platform/tilemap/tiled_map.h"
#include "platform/tilemap/tilemap_renderer.h"
#include "support/test_engine.h"
#include "tilemap_fixture.h"

namespace {

using testing_support::MapEngine;
using testing_support::Probe;
using Points = std::vector<sb::Vec2>;

// The tolerance holds for each axis separately.
bool Near(sb::Vec2 a, sb::Vec2 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; }

// The same loop, whichever point it starts at.
bool SameLoop(const Points& a, const Points& b) {
  // Direction counts: A, B, C matches B, C, A from start 1, but never A, C, B. The sizes must
  // agree, so a leftover point in the middle of a straight edge also fails. Two empty lists do not
  // match, as no start is tried.
  if (a.size() != b.size()) return false;
  for (size_t start = 0; start < a.size(); ++start) {
    bool all = true;
    for (size_t i = 0; i < a.size() && all; ++i) all = Near(a[(start + i) % a.size()], b[i]);
    if (all) return true;
  }
  return false;
}

std::vector<const sb::EdgeCollider2D*> Chains(const sb::GameObject& o) {
  std::vector<const sb::EdgeCollider2D*> out;
  for (auto* e : o.GetComponents<sb::EdgeCollider2D>()) out.push_back(e);
  return out;
}

// Open chains are passed over even when their points agree.
bool HasLoop(const sb::GameObject& o, const Points& loop) {
  for (auto* e : Chains(o))
    if (e->loop && SameLoop(e->points, loop)) return true;
  return false;
}

// Corners and uv run clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3
// bottom left. The result refers into the renderer's own chunks, so it must not outlive them.
const sb::TileQuad& QuadAt(const sb::TilemapRenderer& r, sb::Vec2 topLeft) {
  for (auto& chunk : r.Chunks())
    for (auto& q : chunk.quads)
      if (Near(q.corners[0], topLeft)) return q;
  throw std::runtime_error("no tile there");
}

// Loads Sample anew for each test. Tests that need another map edit the JSON of this one and load
// it under a new name in the same engine.
class SampleMap : public ::testing::Test {
 protected:
  SampleMap() : map(t.LoadLevel("Sample")) {}
  sb::GameObject& At(const std::string& path) {
    sb::GameObject* o = map.Find(path);
    if (!o) throw std::runtime_error("no " + path + " in the map");
    return *o;
  }
  // Declared before map because map's initialiser calls LoadLevel on it.
  MapEngine t;
  sb::GameObject& map;
};

TEST_F(SampleMap, ReportsItsPixelSizeAndExportScaleWithItsTopLeftCornerAtTheOrigin) {
  auto* tiled = map.GetComponent<sb::TiledMap>();
  ASSERT_NE(tiled, nullptr);
  // 8 columns of 16 pixels are 128 and 6 rows are 96. At 1/16 the map spans x from 0 to 8 and y
  // from 0 down to -6.
  EXPECT_EQ(tiled->widthInPixels, 128);
  EXPECT_EQ(tiled->heightInPixels, 96);
  EXPECT_FLOAT_EQ(tiled->exportScale, 0.0625f);
  EXPECT_EQ(map.Position(), sb::Vec3(0, 0, 0));
  // The level template's own references to the map object resolve to the built map.
  EXPECT_EQ(t.engine().world().Find("Rig")->GetComponent<Probe>()->target, &map);
}

TEST_F(SampleMap, TileLayersDrawEveryTileInTheirOrderAndHonourFlips) {
  ASSERT_EQ(map.ChildCount(), 5u);
  EXPECT_EQ(map.GetChild(0)->name(), "Ground");
  EXPECT_EQ(map.GetChild(1)->name(), "Decor");
  auto* ground = At("Ground").GetComponent<sb::TilemapRenderer>();
  // Summed over the chunks, so the check does not depend on how the renderer splits the layer.
  size_t quads = 0;
  for (auto& chunk : ground->Chunks()) quads += chunk.quads.size();
  // Eight floor tiles, two wall stubs, two slopes, the half-tile platform and the tile in the
  // top-left cell; empty cells give no quad.
  EXPECT_EQ(quads, 14u);

  // Tile 0 at column 0, row 5: texture's top-left quarter, unflipped.
  const sb::TileQuad& plain = QuadAt(*ground, {0, -5});
  EXPECT_TRUE(Near(plain.corners[2], {1, -6}));
  EXPECT_TRUE(Near(plain.uv[0], {0, 0}));
  EXPECT_TRUE(Near(plain.uv[2], {0.5f, 0.5f}));
  // Tile 1 (top-right quarter) flipped horizontally: the cell's left shows the tile's right.
  const sb::TileQuad& mirrored = QuadAt(*ground, {5, -2});
  // Tile 1 covers u from 0.5 to 1 and v from 0 to 0.5, so the mirrored top edge runs from u = 1
  // back to 0.5.
  EXPECT_TRUE(Near(mirrored.uv[0], {1, 0}));
  EXPECT_TRUE(Near(mirrored.uv[1], {0.5f, 0}));
  // Tile 3 (bottom-right quarter) flipped vertically.
  EXPECT_TRUE(Near(QuadAt(*ground, {6, 0}).uv[0], {0.5f, 1}));
  // Tile 2 (bottom-left quarter) flipped diagonally: the top-right corner shows its bottom-left.
  const sb::TileQuad& swapped = QuadAt(*ground, {0, 0});
  // Tile 2 covers u from 0 to 0.5 and v from 0.5 to 1. A diagonal flip swaps the top-right and
  // bottom-left corners and leaves the other two, so those two are the ones worth checking.
  EXPECT_TRUE(Near(swapped.uv[1], {0, 1}));
  EXPECT_TRUE(Near(swapped.uv[3], {0.5f, 0.5f}));

  auto* decor = At("Decor").GetComponent<sb::TilemapRenderer>();
  EXPECT_EQ(decor->sortingOrder, 3);
  EXPECT_FLOAT_EQ(decor->color.a, 0.5f);
}

// Tiles as the camera shows them: a layer above another covers it unless its sortingOrder
// puts it below. Tile ids 1 to 4 are brown, green, yellow and blue.
TEST_F(SampleMap, LayersAreDrawnInTheirOrderUnlessTheirSortingOrderSaysOtherwise) {
  nlohmann::json m = t.ReadMap("Sample");
  // Builds a tile layer of the map's size. CELLS maps a cell's index, counted row by row, to a
  // tile id; the rest get 0, which is empty. Index 41 is 5 * 8 + 1, that is column 1 of row 5.
  auto tiles = [](const char* name, std::map<int, uint32_t> cells, int sortingOrder) {
    nlohmann::json data = nlohmann::json::array();
    for (int i = 0; i < 48; ++i) data.push_back(cells.count(i) ? cells[i] : 0);
    return nlohmann::json{{"id", 20}, {"name", name}, {"type", "tilelayer"}, {"width", 8}, {"height", 6},
                          {"opacity", 1}, {"visible", true}, {"data", data},
                          {"properties", {{{"name", "sortingOrder"}, {"type", "int"}, {"value", sortingOrder}}}}};
  };
  auto& layers = m["layers"];
  // Index 1 is just after Ground, and Under then goes in after Over. By the map's order alone
  // Under would cover both, so only its sorting order of -1 can put it below them.
  layers.insert(layers.begin() + 1, tiles("Over", {{41, 3}, {42, 3}}, 0));
  layers.insert(layers.begin() + 2, tiles("Under", {{42, 4}, {43, 4}}, -1));
  // The camera's point (64, 48) is the middle of the map, (4, -3) in units.
  layers.push_back({{"id", 21}, {"name", "View"}, {"type", "objectgroup"}, {"opacity", 1}, {"visible", true},
                    {"objects", {{{"id", 30}, {"type", "Prefabs/Test/Camera"}, {"x", 64}, {"y", 48}, {"point", true}}}}});
  t.WriteMap("Layered", m);
  t.LoadLevel("Layered");
  // Something has to be drawn before pixels can be read.
  t.Run(1);
  // The camera at (4, -3) shows 16 units on 192 pixels: 12 pixels a unit, the view's left at -0.5.
  auto cell = [&](int col, int row) {
    return t.engine().Get<sb::RenderSystem>().ReadPixel((col + 1) * 12, 60 + row * 12 + 6);
  };
  const sb::Rgba8 brown{200, 120, 60, 255}, yellow{240, 220, 80, 255};
  EXPECT_EQ(cell(1, 5), yellow) << "Over is above Ground";
  // Over and Under both have a tile in this column.
  EXPECT_EQ(cell(2, 5), yellow) << "Under, at sorting order -1, is below both";
  // Only Under and Ground meet here, so blue would mean that the sorting order was ignored.
  EXPECT_EQ(cell(3, 5), brown);
  // Ground alone, for comparison with the column before.
  EXPECT_EQ(cell(4, 5), brown);
}

TEST_F(SampleMap, TileCollisionShapesJoinIntoOutlinesThroughTheFlips) {
  sb::GameObject& ground = At("Ground");
  // The floor and the two wall stubs on it: one U-shaped loop, counter-clockwise.
  EXPECT_TRUE(HasLoop(ground, {{0, -6}, {8, -6}, {8, -4}, {7, -4}, {7, -5}, {1, -5}, {1, -4}, {0, -4}}));
  // The slope rising to the right, and its mirror image rising to the left.
  EXPECT_TRUE(HasLoop(ground, {{3, -3}, {4, -3}, {4, -2}}));
  // Mirroring alone would turn the point order clockwise. SameLoop minds direction, so this also
  // checks that the importer turns the order back.
  EXPECT_TRUE(HasLoop(ground, {{5, -3}, {6, -3}, {5, -2}}));
  // The half-tile platform flipped vertically: the lower half of its cell.
  EXPECT_TRUE(HasLoop(ground, {{6, -1}, {7, -1}, {7, -0.5f}, {6, -0.5f}}));
  // Exactly the loops above, so no tile keeps an outline of its own inside a joined one. The tile
  // in the top-left cell adds none.
  EXPECT_EQ(Chains(ground).size(), 4u);
  for (auto* chain : Chains(ground)) EXPECT_TRUE(chain->oneSided);
  EXPECT_TRUE(Chains(At("Decor")).empty()) << "a layer with collision false has no colliders";
}

TEST_F(SampleMap, CollisionLayersJoinAreasAndKeepLinesAndSolidShapes) {
  sb::GameObject& walls = At("Walls");
  // Four points only: the corners where the rectangles touch must vanish from the joined outline.
  EXPECT_TRUE(HasLoop(walls, {{0, -2}, {2, -2}, {2, 0}, {0, 0}})) << "two touching rectangles, one loop";
  std::vector<const sb::EdgeCollider2D*> lines;
  for (auto* e : Chains(walls))
    if (!e->loop) lines.push_back(e);
  // Stops the test here if the count is wrong, since the lines below index the list.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FALSE(lines[0]->oneSided);
  ASSERT_EQ(lines[0]->points.size(), 3u);
  EXPECT_TRUE(Near(lines[0]->points[1], {3, -0.5f}));
  auto* solid = walls.GetComponent<sb::PolygonCollider2D>();
  ASSERT_NE(solid, nullptr);
  // Listed clockwise with y upward, unlike the joined outlines, which run counter-clockwise.
  EXPECT_TRUE(SameLoop(solid->points, {{7, 0}, {8, 0}, {8, -1}, {7, -1}}));
}

TEST_F(SampleMap, CollidersTakeTheLayerOfTheirMapLayerForRaysAndMasks) {
  EXPECT_EQ(At("Ground").layer(), sb::LayerFromName("Default")) << "a layer without a layer property";
  EXPECT_EQ(At("Walls").layer(), sb::LayerFromName("Element"));
  t.Run(1);
  auto& physics = t.engine().Get<sb::Physics2D>();
  // Straight down through the walls' box (top at y = 0) to the floor (top at y = -5).
  auto firstHit = [&](unsigned mask) { return physics.Raycast({1.5f, 1}, {0, -1}, 20, mask); };
  EXPECT_NEAR(firstHit(sb::LayerMask({"Element"})).point.y, 0, 1e-4);
  // Compares the addresses of the objects, so the collider has to sit on the map layer's own
  // object.
  EXPECT_EQ(&firstHit(sb::LayerMask({"Element"})).collider->gameObject(), &At("Walls"));
  EXPECT_NEAR(firstHit(sb::LayerMask({"Default"})).point.y, -5, 1e-4);
  EXPECT_EQ(&firstHit(sb::LayerMask({"Default"})).collider->gameObject(), &At("Ground"));
}

TEST_F(SampleMap, ObjectsAreTemplateCopiesWithTheirPropertiesAsFieldValues) {
  sb::GameObject& box = At("Things/Props/BoxA");
  // (32 + 16) / 16 = 3 across and -48 / 16 = -3 down.
  EXPECT_TRUE(Near(box.Position(), {3, -3})) << "a point at (32, 48) in a group shifted 16 pixels right";
  EXPECT_EQ(box.tag(), "Player");
  EXPECT_EQ(box.layer(), 9);
  auto* probe = box.GetComponent<Probe>();
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->count, 3);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->label, "hello");
  // The alpha byte comes first in that form but last in Color: 128 of 255 is the alpha and red is
  // full.
  EXPECT_EQ(probe->tint, (sb::Color{1, 0, 0, 128.f / 255.f})) << "Tiled's #AARRGGBB";
  ASSERT_EQ(probe->points.size(), 2u);
  EXPECT_TRUE(Near(probe->points[1], {3, 4}));
  EXPECT_EQ(probe->mood, testing_support::Mood::ANGRY);
  sb::GameObject& other = At("Things/Props/BoxB");
  // The field's type decides what a reference becomes: target takes the object itself, partner the
  // Probe on it.
  EXPECT_EQ(probe->target, &other);
  EXPECT_EQ(probe->partner, other.GetComponent<Probe>());
  ASSERT_NE(probe->spawn, nullptr);
  // Only the end is compared, as the path in front of the file name is of no interest here.
  EXPECT_THAT(probe->spawn->file, testing::EndsWith("Box.json"));
  EXPECT_EQ(box.Find("Art")->GetComponent<Probe>()->count, 7) << "a property for a child of the template";
  EXPECT_EQ(other.GetComponent<Probe>()->count, 0) << "properties left unset keep the template's values";
}

TEST_F(SampleMap, ParentsAndLayerTemplatesBuildHierarchies) {
  sb::GameObject& box = At("Things/Props/BoxB");
  EXPECT_TRUE(Near(box.Position(), {6, -1.5f})) << "a rectangle is placed at its centre";
  sb::GameObject* point = box.Find("point");
  ASSERT_NE(point, nullptr) << "the object naming BoxB as its parent is its child";
  // The map's place is kept in the world, so being a child of BoxB at (6, -1.5) does not shift the
  // point.
  EXPECT_TRUE(Near(point->Position(), {6, -5}));

  sb::GameObject& road = At("Road");
  ASSERT_NE(road.GetComponent<Probe>(), nullptr) << "the layer is a copy of its template";
  EXPECT_TRUE(road.GetComponent<Probe>()->flag);
  // The indexes below rely on this count, hence ASSERT.
  ASSERT_EQ(road.ChildCount(), 3u);
  EXPECT_EQ(road.GetChild(0)->name(), "First") << "children keep the layer's order, not the ids'";
  EXPECT_EQ(road.GetChild(1)->name(), "Second");
  EXPECT_EQ(road.GetChild(2)->name(), "Third");
  EXPECT_EQ(road.GetChild(0)->layer(), 10) << "the template's layer stands";

  sb::GameObject& flipped = At("Things/Props/Flipped");
  // A tile of 16 pixels with its bottom-left corner at (7, -6) has its centre half a unit right
  // and up, at (7.5, -5.5).
  EXPECT_TRUE(Near(flipped.Position(), {7.5f, -5.5f})) << "a tile object hangs from its bottom-left corner";
  // A horizontal flip becomes a negative x scale.
  EXPECT_FLOAT_EQ(flipped.LocalScale().x, -1);
}

TEST_F(SampleMap, TheBallRestsOnTheJoinedGround) {
  nlohmann::json m = t.ReadMap("Sample");
  // Layers are picked by index here: the fourth is Road, which is why the ball is found as
  // Road/Ball below. The point (72, 16) is (4.5, -1) in units, above the gap between the two
  // slopes, which end at x = 4 and start again at x = 5.
  m["layers"][3]["objects"].push_back(
      {{"id", 20}, {"name", "Ball"}, {"type", "Prefabs/Test/Ball"}, {"x", 72}, {"y", 16}, {"point", true}});
  t.WriteMap("WithBall", m);
  sb::GameObject& level = t.LoadLevel("WithBall");
  // 150 frames of 0.02 are 3 in all, time for the ball to fall and settle.
  t.Run(150);
  sb::Vec3 ball = level.Find("Road/Ball")->Position();
  // The ball must not drift sideways while it falls and comes to rest; -5 + 0.25 = -4.75 is then
  // its centre's height.
  EXPECT_NEAR(ball.x, 4.5, 0.01);
  EXPECT_NEAR(ball.y, -4.75, 0.02) << "a ball of radius 0.25 on the floor's top at y = -5";
}

// A map of the game's terrain tileset drawn as rows of letters, 40-pixel tiles, with one
// object: the ball's spawner at `ball` (units from the map's top-left corner, y down).
nlohmann::json TerrainMap(sb::Engine& engine, const std::vector<std::string>& rows, sb::Vec2 ball) {
  const std::map<char, std::string> names = {{'T', "ground_top"},        {'F', "ground_fill"},
                                             {'S', "slope_up_right"},    {'h', "ramp_up_left_high"},
                                             {'l', "ramp_up_left_low"}};
  std::ifstream in(engine.resources().AssetsRoot() / "levels" / "tilesets" / "terrain.tsj");
  const nlohmann::json tileset = nlohmann::json::parse(in);
  std::map<std::string, int> gids;
  for (const auto& tile : tileset["tiles"]) gids[tile["type"]] = tile["id"].get<int>() + 1;
  nlohmann::json data = nlohmann::json::array();
  for (const std::string& row : rows)
    for (char c : row) data.push_back(c == '.' ? 0 : gids.at(names.at(c)));
  const int width = static_cast<int>(rows[0].size()), height = static_cast<int>(rows.size());
  const nlohmann::json spawner = {{"id", 1}, {"name", "SpawnerPlayer"}, {"type", "Prefabs/Level/SpawnerPlayer"},
                                  {"x", ball.x * 40}, {"y", ball.y * 40}, {"point", true}};
  return {{"type", "map"}, {"version", "1.8"}, {"orientation", "orthogonal"}, {"renderorder", "right-down"},
          {"infinite", false}, {"width", width}, {"height", height}, {"tilewidth", 40}, {"tileheight", 40},
          {"tilesets", {{{"firstgid", 1}, {"source", "tilesets/terrain.tsj"}}}},
          {"layers",
           {{{"id", 1}, {"name", "Ground"}, {"type", "tilelayer"}, {"width", width}, {"height", height}, {"x", 0},
             {"y", 0}, {"opacity", 1}, {"visible", true}, {"data", data}},
            {{"id", 2}, {"name", "Objects"}, {"type", "objectgroup"}, {"x", 0}, {"y", 0}, {"opacity", 1},
             {"visible", true}, {"objects", {spawner}}}}},
          {"nextlayerid", 3}, {"nextobjectid", 2}};
}

// A floor (top y = -8) between a ramp falling to the right from a ledge (x 2 to 6) and a 45
// degree slope rising to the right (x 12 to 14).
const std::vector<std::string> kSlopedRoom = {
    "................", "................", "................", "................",
    "................", "................", "TThl.........STT", "FFFFhl......SFFF",
    "FFFFFFTTTTTTFFFF", "FFFFFFFFFFFFFFFF",
};

// The frictions of the chains that pass through every one of `points`.
std::vector<float> FrictionsThrough(const sb::GameObject& ground, const Points& points) {
  std::vector<float> out;
  for (auto* e : Chains(ground)) {
    auto on = [&](sb::Vec2 q) { return std::any_of(e->points.begin(), e->points.end(), [&](sb::Vec2 p) { return Near(p, q); }); };
    if (std::all_of(points.begin(), points.end(), on)) out.push_back(e->friction);
  }
  return out;
}

// The game's terrain: slopes and ramps are slick snow, every other tile keeps the colliders'
// default friction, each material joined into outlines of its own. A ball left on a ramp or a
// slope of tiles slides down it and rests on the floor.
TEST(TerrainTiles, SlopesAndRampsAreSlickAndABallSlidesOffThemOntoTheFloor) {
  struct Case {
    const char* what;
    sb::Vec2 ball;  // units, y down
    float restLeft, restRight;
  };
  const Case cases[] = {
      {"left on the ramp", {4.67f, 5.66f}, 6, 12},
      {"left on the slope", {11.94f, 5.94f}, 6, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapEngine t(testing_support::Assets::PROJECT);
    t.WriteMap("Sloped", TerrainMap(t.engine(), kSlopedRoom, c.ball));
    sb::GameObject& ground = *t.LoadLevel("Sloped").Find("Ground");
    using testing::FloatEq;
    EXPECT_THAT(FrictionsThrough(ground, {{2, -6}, {4, -7}}), testing::Contains(FloatEq(0.1f))) << "the ramp";
    EXPECT_THAT(FrictionsThrough(ground, {{13, -7}, {14, -6}}), testing::Contains(FloatEq(0.1f))) << "the slope";
    EXPECT_THAT(FrictionsThrough(ground, {{0, -6}, {2, -7}}), testing::ElementsAre(FloatEq(0.4f))) << "the ground";
    t.Run(150);
    sb::GameObject* ball = testing_support::FindRootTagged(t.engine().world(), "Player");
    ASSERT_NE(ball, nullptr);
    EXPECT_NEAR(ball->Position().y, -8 + 1.5f, 0.02f) << "on the floor";
    EXPECT_GT(ball->Position().x, c.restLeft);
    EXPECT_LT(ball->Position().x, c.restRight);
    EXPECT_LT(ball->GetComponent<sb::Rigidbody2D>()->velocity().Magnitude(), 0.05f);
  }
}

// The parameter is the name of a level that holds the sample map in another save form.
class EverySave : public ::testing::TestWithParam<const char*> {};

TEST_P(EverySave, ImportsAsTheTiled18SaveWithPlainArraysAndAnExternalTileset) {
  MapEngine t;
  // Described in full before the next load, so the comparison needs nothing from the first level's
  // objects.
  const nlohmann::json expected = testing_support::Describe(t.LoadLevel("Sample"));
  EXPECT_EQ(testing_support::Describe(t.LoadLevel(GetParam())), expected);
}

// To cover another save form, put its map into the test data's levels folder and add its name
// here.
INSTANTIATE_TEST_SUITE_P(Saves, EverySave,
                         testing::Values("SampleBase64", "SampleZlib", "SampleGzip", "SampleEmbedded", "Sample19",
                                         "Sample110"));

// No map is added by hand, so these scenes come from the engine's setup alone, named after their
// files without the extension.
TEST(LevelScenes, EveryMapOfTheLevelsFolderIsAScene) {
  MapEngine t;
  for (const char* name : {"Sample", "SampleZlib", "Sample19"}) EXPECT_TRUE(t.engine().scenes().IsInBuild(name));
}

}  // namespace
