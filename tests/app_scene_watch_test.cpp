// --watch: a level whose map, template or tileset changes on disk is built again, a fresh
// start; a bad file is an error naming it, and the level goes on as it was until it is mended.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include "game/setup/game_setup.h"
#include "platform/app/scene_watch.h"
#include "platform/scene/object_template.h"
#include "platform/tilemap/tilemap_renderer.h"
#include "tilemap_fixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::MapEngine;

// nlohmann's parse throws on malformed text, so Edit can only be used on a file that is valid JSON
// at that moment.
json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// Saves as Tiled does: a new file beside the old, renamed over it (or written in place, as
// other editors do). Its time is a second past the old one's, as a save a moment later has:
// two writes within one tick of the file system's clock would look the same.
void Save(const fs::path& file, const std::string& text, bool inPlace = false) {
  // Read before anything is written, because an in-place write replaces this time with the current
  // one.
  const auto before = fs::last_write_time(file);
  const fs::path written = inPlace ? file : fs::path(file.string() + ".tmp");
  // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
  // before the next line sets the time; a later flush could change it again.
  std::ofstream(written, std::ios::binary | std::ios::trunc) << text;
  // Set before the rename, which keeps the time, so the file never stands under its real name with
  // another one.
  fs::last_write_time(written, before + std::chrono::seconds(1));
  if (!inPlace) fs::rename(written, file);
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Edit(const fs::path& file, const std::function<void(json&)>& edit, bool inPlace = false) {
  json j = ReadJson(file);
  edit(j);
  Save(file, j.dump(1), inPlace);
}

using Saving = std::function<void(const fs::path&)>;
// Binds an edit now and takes the path later: the table of changes is built before a test has an
// assets folder. Both captures are copies, since the closure outlives this call.
Saving Edited(std::function<void(json&)> edit, bool inPlace = false) {
  return [edit, inPlace](const fs::path& file) { Edit(file, edit, inPlace); };
}

// Returns a reference into the document, so assigning through it changes the map that Edit then
// saves. The name must be present, as the result of the search is dereferenced unchecked.
json& LayerNamed(json& layers, const std::string& name) {
  return *std::find_if(layers.begin(), layers.end(), [&](const json& l) { return l["name"] == name; });
}

class Watched {
 public:
  // The engine must exist before the watch is built over it, which the order of the members t and
  // watch ensures. The level is loaded before the first Poll, so each test starts with Sample
  // already followed and its next Poll reports only what it saved itself.
  Watched() : watch(t.engine(), Levels()) {
    t.LoadLevel("Sample");
    watch.Poll();  // starts following the level
  }
  static sb::LevelScenes Levels() {
    sb::LevelScenes levels = game::Setup().levels;
    levels.playerSpawner.clear();
    return levels;
  }
  sb::GameObject& Map() { return *t.engine().world().Find("Map"); }
  // Only the address of the object is passed on, so this can be asked after the object is gone.
  // The id must be read while it still lives, as the tests do before they poll.
  bool Alive(const sb::GameObject& object, uint64_t id) { return t.engine().world().IsAlive(&object, id); }
  std::string Logged() {
    std::string all;
    for (const std::string& line : t.engine().log().Captured()) all += line + "\n";
    return all;
  }

  MapEngine t;
  sb::SceneWatch watch;
};

struct Change {
  const char* name;
  const char* file;  // in the assets folder
  Saving save;
  // Gives a JSON value rather than a reference into the map, so the look taken before the change
  // can still be compared once the old level is destroyed.
  std::function<json(sb::GameObject& map)> look;  // what the change shows in the built level
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

// Holds both the position, which the map sets, and the label, which the template sets, so one look
// serves changes to either.
json BoxB(sb::GameObject& map) {
  const sb::GameObject* box = map.Find("Things/Props/BoxB");
  return {box->Position().x, box->GetComponent<testing_support::Probe>()->label};
}
json Ground(sb::GameObject& map) { return testing_support::Describe(*map.Find("Ground")); }
// The picture is saved again with the same bytes, so no pixel would differ; the texture's address
// stands in for its identity and shows that another one is in use.
json GroundPicture(sb::GameObject& map) {
  const auto& chunks = map.Find("Ground")->GetComponent<sb::TilemapRenderer>()->Chunks();
  return reinterpret_cast<uintptr_t>(chunks.front().texture.get());
}

class WatchedChange : public testing::TestWithParam<Change> {};

TEST_P(WatchedChange, BuildsTheLevelAgain) {
  const Change& change = GetParam();
  Watched w;
  w.t.Run(3);
  sb::GameObject& before = w.Map();
  const uint64_t id = before.Id();
  // Taken before the save. After the Poll the level is looked up anew through Map(), because
  // `before` then refers to a destroyed object.
  const json looked = change.look(before);

  change.save(w.t.assets() / change.file);
  ASSERT_TRUE(w.watch.Poll()) << w.Logged();
  EXPECT_FALSE(w.Alive(before, id)) << "a fresh start: the old level is gone";
  EXPECT_NE(change.look(w.Map()), looked);
  EXPECT_FALSE(w.watch.Poll()) << "once per change";
  w.t.Run(3);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WatchedChange,
    testing::Values(
        Change{"AnObjectMovedInTheMap", "levels/Sample.tmj", Edited([](json& m) {
                 // Things is a group layer with a "layers" array of its own, hence the nested
                 // lookup. Index 1 is the second object of Props, and BoxB's x is what shows the
                 // move.
                 LayerNamed(LayerNamed(m["layers"], "Things")["layers"], "Props")["objects"][1]["x"] = 96;
               }),
               BoxB},
        Change{"ATileOfTheMap", "levels/Sample.tmj",
               Edited([](json& m) { LayerNamed(m["layers"], "Ground")["data"][1] = 1; }), Ground},
        Change{"TheMapWrittenInPlace", "levels/Sample.tmj",
               Edited([](json& m) { LayerNamed(m["layers"], "Ground")["data"][2] = 2; }, true), Ground},
        Change{"ATemplateItPlaces", "resources/Prefabs/Test/Box.json",
               Edited([](json& t) { t["components"][0]["label"] = "edited"; }), BoxB},
        Change{"ItsTileset", "tilesets/blocks.tsj", Edited([](json& t) {
                 // Only shapes 16 wide are narrowed, to 8. The map itself is untouched, so a
                 // different Ground can come only from the tileset being read again.
                 for (json& tile : t["tiles"])
                   for (json& shape : tile["objectgroup"]["objects"])
                     if (shape["width"] == 16) shape["width"] = 8;
               }),
               Ground},
        Change{"ItsTilesetPicture", "tilesets/blocks.png",
               [](const fs::path& file) { Save(file, ReadText(file)); }, GroundPicture}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

struct Breakage {
  const char* name;
  const char* file;
  std::string broken;
  const char* says;  // the place, after the file's name
};

void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

class WatchedBreakage : public testing::TestWithParam<Breakage> {};

TEST_P(WatchedBreakage, IsReportedAndTheLevelGoesOnUntilItIsMended) {
  const Breakage& bad = GetParam();
  Watched w;
  const fs::path file = w.t.assets() / bad.file;
  const std::string good = ReadText(file);
  sb::GameObject& level = w.Map();
  const uint64_t id = level.Id();
  // A level built afresh could reset the time scale; finding it still 0 after the failed Poll
  // shows that nothing of the running game was touched.
  w.t.engine().time().SetTimeScale(0);  // paused, as the pause panel does

  Save(file, bad.broken);
  // Poll gives false both when nothing changed and when the build fails, so the log checks below
  // are what tell the two apart.
  EXPECT_FALSE(w.watch.Poll());
  const std::string logged = w.Logged();
  // rfind with position 0 matches only at the very start, so the error must also be the first line
  // captured.
  EXPECT_EQ(logged.rfind("error: ", 0), 0u) << logged;
  EXPECT_NE(logged.find(file.string() + ": " + bad.says), std::string::npos) << logged;
  EXPECT_NE(logged.find("Sample goes on as it was"), std::string::npos) << logged;
  EXPECT_TRUE(w.Alive(level, id));
  EXPECT_TRUE(level.Find("Things/Props/BoxB")->GetComponent<testing_support::Probe>()->IsActiveAndEnabled())
      << "still running";
  EXPECT_EQ(w.t.engine().time().TimeScale(), 0);
  // The broken template calls itself "Boxed", so reading "Box" here shows that the rejected data
  // did not replace what is loaded.
  EXPECT_EQ(w.t.engine().resources().Load<sb::ObjectTemplate>("Prefabs/Test/Box")->data["name"], "Box")
      << "what the running level loads is as it was";
  w.t.engine().time().SetTimeScale(1);
  w.t.Run(3);
  // The file is still broken, but it has not been saved again since the last Poll.
  EXPECT_FALSE(w.watch.Poll()) << "reported once";

  // Putting the old text back counts as a change by its time, one second past the broken save,
  // although the contents equal those the level was built from.
  Save(file, good);
  EXPECT_TRUE(w.watch.Poll()) << w.Logged();
  EXPECT_FALSE(w.Alive(level, id));
}

// The first text is not complete JSON, so its place is a byte offset. The second parses but gives
// a number field a string, so its place is a path into the document, where 0 is the first
// component.
INSTANTIATE_TEST_SUITE_P(
    Files, WatchedBreakage,
    testing::Values(Breakage{"AMapCutShort", "levels/Sample.tmj", R"({"layers": [)", "at byte"},
                    Breakage{"ATemplateWithABadField", "resources/Prefabs/Test/Box.json",
                             R"({"name": "Boxed", "components": [{"type": "Probe", "speed": "fast"}]})",
                             "at /components/0/speed"}),
    [](const testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

TEST(SceneWatch, IgnoresFilesTheLevelDoesNotUseAndFollowsTheLevelThatRuns) {
  Watched w;
  Edit(w.t.MapFile("SampleZlib"), [](json& m) { m["layers"][0]["name"] = "Floor"; });
  EXPECT_FALSE(w.watch.Poll()) << "another level's map";

  w.t.LoadLevel("SampleZlib");
  // SampleZlib was edited before it was loaded, so that edit is already part of the running level
  // and must not trigger a second build.
  EXPECT_FALSE(w.watch.Poll()) << "a new level is followed as its files are";
  Edit(w.t.MapFile("Sample"), [](json& m) { m["layers"][0]["name"] = "Floor"; });
  EXPECT_FALSE(w.watch.Poll()) << "the level left behind";
  // The running level was loaded with this layer named Floor, so finding Ground at the end proves
  // the map was read again from disk.
  Edit(w.t.MapFile("SampleZlib"), [](json& m) { m["layers"][0]["name"] = "Ground"; });
  EXPECT_TRUE(w.watch.Poll());
  EXPECT_EQ(w.t.engine().scenes().ActiveSceneName(), "SampleZlib");
  EXPECT_NE(w.Map().Find("Ground"), nullptr);
}

}  // namespace
