// Every map levels/NAME.tmj is the scene NAME: the level template scene with the map
// imported into the template's "Map" object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/setup/game_setup.h"
#include "platform/scene/data_error.h"
#include "platform/tilemap/level_scene.h"
#include "platform/tilemap/tiled_map.h"
#include "support/test_engine.h"
#include "tilemap_fixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ElementsAre;
using testing_support::Assets;
using testing_support::MapEngine;

std::vector<std::string> MapScenes(sb::Engine& engine) {
  std::vector<std::string> names;
  for (const sb::SceneEntry& e : engine.scenes().Entries())
    if (e.file.extension() == ".tmj") names.push_back(e.name);
  return names;
}

// A file that can't be opened reads as empty input, on which json::parse throws, so a wrong path
// fails the test.
json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

TEST(LevelScenes, TheBuildHoldsEveryMapByItsFileNameAndNothingElseOfTheFolder) {
  MapEngine t;
  // ElementsAre checks count and order too: a new fixture map needs its place here. Sample110
  // stands before Sample19 because '1' sorts before '9'.
  EXPECT_THAT(MapScenes(t.engine()), ElementsAre("Mechanisms", "Sample", "Sample110", "Sample19", "SampleBase64",
                                                 "SampleEmbedded", "SampleGzip", "SampleZlib"));
  for (const sb::SceneEntry& e : t.engine().scenes().Entries())
    if (e.file.extension() == ".tmj") {
      EXPECT_EQ(e.file, fs::path("levels") / (e.name + ".tmj"));
    }
  EXPECT_FALSE(t.engine().scenes().IsInBuild("blocks")) << "a tileset is no scene";
}

TEST(LevelScenes, ALevelLoadsByItsNameInAnyCase) {
  MapEngine t;
  sb::GameObject& map = t.LoadLevel("sAMPLE19");
  EXPECT_EQ(t.engine().scenes().ActiveSceneName(), "Sample19");
  EXPECT_NE(map.GetComponent<sb::TiledMap>(), nullptr);
}

TEST(LevelScenes, ALevelTemplateWithoutAMapObjectGetsOne) {
  MapEngine t;
  // The temporary stream closes at the end of this statement, so the new template is complete on
  // disk before LoadLevel runs.
  std::ofstream(t.assets() / game::Setup().levels.templateScene) << R"({"objects": [{"name": "Rig"}]})";
  sb::GameObject& map = t.LoadLevel("Sample");
  // The two roots are Rig from the template and the object added for the map.
  EXPECT_EQ(t.engine().world().Roots().size(), 2u);
  EXPECT_EQ(map.Position(), sb::Vec3(0, 0, 0));
  EXPECT_EQ(map.GetComponent<sb::TiledMap>()->widthInPixels, 128);
}

TEST(LevelScenes, TwoMapsWhoseNamesDifferOnlyInLetterCaseStopTheStart) {
  const fs::path assets = testing_support::FreshTempDir("levels");
  fs::create_directories(assets / "levels");
  for (const char* name : {"Level_1.tmj", "level_1.tmj"}) std::ofstream(assets / "levels" / name) << "{}";
  sb::Engine engine(assets);
  try {
    sb::AddLevelScenes(engine, game::Setup().levels);
    FAIL() << "both maps were taken";
  } catch (const sb::DataError& e) {
    // Naming level_1.tmj also fixes the order: Level_1.tmj has to be taken first, as 'L' sorts
    // before 'l'.
    EXPECT_EQ(e.File(), "levels/level_1.tmj");
    EXPECT_THAT(e.what(), testing::HasSubstr("the scene \"level_1\" is already in the build"));
  }
  fs::remove_all(assets);
}

// The game's own levels, on a copy of the project's assets.
class ShippedLevels : public ::testing::Test {
 protected:
  MapEngine t{Assets::PROJECT};
};

TEST_F(ShippedLevels, TheMapObjectKeepsTheLevelTemplatesComponentsAndReportsTheMap) {
  const json tmpl = ReadJson(t.assets() / game::Setup().levels.templateScene);
  std::vector<std::string> templateTypes;
  // A root without a name counts as "", and one without components adds no types.
  for (const json& root : tmpl["objects"])
    if (root.value("name", "") == "Map")
      for (const json& c : root.value("components", json::array())) templateTypes.push_back(c["type"]);
  for (const std::string& name : MapScenes(t.engine())) {
    SCOPED_TRACE(name);
    sb::GameObject& map = t.LoadLevel(name);
    for (const std::string& type : templateTypes) {
      auto has = [&](const auto& c) { return c->TypeName() == type; };
      EXPECT_TRUE(std::any_of(map.Components().begin(), map.Components().end(), has)) << type;
    }
    const json file = ReadJson(t.assets() / "levels" / (name + ".tmj"));
    auto* tiled = map.GetComponent<sb::TiledMap>();
    // The lines below dereference the pointer, so a map without the component ends the whole test
    // here.
    ASSERT_NE(tiled, nullptr);
    // The file counts in tiles: 40 tiles of 16 pixels would have to give 640.
    EXPECT_EQ(tiled->widthInPixels, file["width"].get<int>() * file["tilewidth"].get<int>());
    EXPECT_EQ(tiled->heightInPixels, file["height"].get<int>() * file["tileheight"].get<int>());
    EXPECT_GT(tiled->exportScale, 0);
  }
}

TEST_F(ShippedLevels, EveryMapRunsASecond) {
  const std::vector<std::string> maps = MapScenes(t.engine());
  // Without this check an empty folder would pass, since the loop would run no map at all.
  EXPECT_FALSE(maps.empty()) << "assets/levels holds no map";
  for (const std::string& name : maps) {
    SCOPED_TRACE(name);
    // An exception fails only the current map, named by the trace, and the loop goes on to the
    // next.
    EXPECT_NO_THROW({
      t.LoadLevel(name);
      t.Run(50);
    });
  }
}

}  // namespace
