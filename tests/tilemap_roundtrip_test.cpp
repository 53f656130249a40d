// A map opened and saved again in Tiled builds the same scene: each map goes through Tiled's
// own reader and writer (straight back to JSON, or by way of its XML format) and the two
// imports are compared as a whole. Needs Tiled (scripts/tiled-packages.txt); skipped without.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tilemap_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Assets;
using testing_support::Describe;
using testing_support::MapEngine;

const fs::path kExportScript = fs::path(SLINGBOUND_ASSETS).parent_path() / "scripts" / "tiled-export.sh";

bool TiledInstalled() { return std::system("command -v tiled >/dev/null 2>&1") == 0; }
constexpr const char* kNoTiled = "Tiled is not installed (scripts/install-deps.sh scripts/tiled-packages.txt)";

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Saves `map` through Tiled in each format in turn, every save beside the map, and adds the
// last one, a .tmj, as the scene NAME_Tiled.
std::string SaveThroughTiled(MapEngine& t, const std::string& map, const std::vector<std::string>& formats,
                             const std::string& options) {
  const std::string saved = map + "_Tiled";
  fs::path from = t.MapFile(map);
  for (size_t i = 0; i < formats.size(); ++i) {
    const bool last = i + 1 == formats.size();
    const fs::path to = last ? t.MapFile(saved) : from.parent_path() / (saved + std::to_string(i) + formats[i]);
    const std::string command =
        "bash " + Quoted(kExportScript) + " " + Quoted(from) + " " + Quoted(to) + " " + options + " >/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("Tiled failed: " + command);
    from = to;
  }
  t.AddMap(saved);
  return saved;
}

struct Trip {
  const char* name;
  const char* map;
  std::vector<std::string> formats;  // the saves in turn, ending in .tmj
  const char* options;
};

void PrintTo(const Trip& trip, std::ostream* out) { *out << trip.name; }

const Trip kTrips[] = {
    {"sample saved again", "Sample", {".tmj"}, ""},
    {"sample through XML", "Sample", {".tmx", ".tmj"}, ""},
    {"zlib sample through XML", "SampleZlib", {".tmx", ".tmj"}, ""},
    {"sample with its tileset embedded", "Sample", {".tmj"}, "--embed-tilesets"},
    {"gzip sample without whitespace", "SampleGzip", {".tmj"}, "--minimize"},
    {"mechanisms through XML", "Mechanisms", {".tmx", ".tmj"}, ""},
};

class TiledRoundTrip : public ::testing::TestWithParam<Trip> {
 protected:
  void SetUp() override {
    if (!TiledInstalled()) GTEST_SKIP() << kNoTiled;
  }
};

TEST_P(TiledRoundTrip, BuildsTheSameScene) {
  MapEngine t;
  const Trip& trip = GetParam();
  const std::string saved = SaveThroughTiled(t, trip.map, trip.formats, trip.options);
  const nlohmann::json expected = Describe(t.LoadLevel(trip.map));
  EXPECT_EQ(Describe(t.LoadLevel(saved)), expected);
}

INSTANTIATE_TEST_SUITE_P(Maps, TiledRoundTrip, testing::ValuesIn(kTrips), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

TEST(TiledRoundTripOfTheGame, EveryShippedMapThroughXmlBuildsTheSameScene) {
  if (!TiledInstalled()) GTEST_SKIP() << kNoTiled;
  MapEngine t(Assets::PROJECT);
  std::vector<std::string> maps;
  for (const sb::SceneEntry& e : t.engine().scenes().Entries())
    if (e.file.extension() == ".tmj") maps.push_back(e.name);
  for (const std::string& map : maps) {
    SCOPED_TRACE(map);
    const std::string saved = SaveThroughTiled(t, map, {".tmx", ".tmj"}, "");
    const nlohmann::json expected = Describe(t.LoadLevel(map));
    EXPECT_EQ(Describe(t.LoadLevel(saved)), expected);
  }
}

}  // namespace
