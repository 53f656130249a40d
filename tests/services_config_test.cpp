// config/services.json: the shipped file is complete, and a bad one says what and where.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/scene/data_error.h"
#include "platform/sdk/service_script.h"
#include "platform/sdk/services_config.h"
#include "platform/sdk/sdk_setup.h"
#include "game/services/gpgs_ids.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The tests only read this file: they load it as it stands, or spoil a parsed copy and write that
// to a temporary folder.
const fs::path kShipped = fs::path(SLINGBOUND_ASSETS) / sb::kServicesConfigFile;

// A picture path the ad card can load: a file of the assets.
bool InAssets(const std::string& picture) { return fs::is_regular_file(fs::path(SLINGBOUND_ASSETS) / picture); }

// The brackets balance, so Nested(2) is "[[]]": the text is well-formed JSON and depth is the one
// thing a loader can refuse it for.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(ServicesConfig, TheShippedFileNamesEveryIdentifierTheCodeUses) {
  // The second argument is the name an error would carry, and InAssets is how the loader asks
  // whether a house ad's picture exists.
  sb::ServicesConfig config = sb::LoadServicesConfig(kShipped, sb::kServicesConfigFile, InAssets);
  namespace ids = game::GPGSIds;
  // EXPECT, not ASSERT, so that one run lists every key the file lacks.
  for (const char* key : {ids::achievement_level_5_completed, ids::achievement_level_10_completed,
                          ids::achievement_level_15_completed, ids::achievement_level_20_completed,
                          ids::achievement_level_28_completed, ids::leaderboard_levels_completed})
    EXPECT_NE(config.FindKey(key), nullptr) << key;
  // The loop looks up five achievement keys and one leaderboard key, so a sixth achievement in the
  // file with no constant behind it fails here.
  EXPECT_EQ(config.achievements.size(), 5u);
}

// One fault in an otherwise good file. The place must match the error's exactly, while the words
// need only occur somewhere in its message.
struct BadConfig {
  const char* name;
  // A plain function pointer, so the lambda of a case can capture nothing.
  void (*spoil)(Json&);
  const char* place;
  const char* words;
};
// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of the bytes of the struct.
void PrintTo(const BadConfig& c, std::ostream* os) { *os << c.name; }


class ServicesConfigErrors : public testing::TestWithParam<BadConfig> {};

TEST_P(ServicesConfigErrors, NameTheFileThePlaceAndTheFault) {
  std::ifstream in(kShipped);
  // Parsed anew for each case, so the fault of one case cannot reach another.
  Json doc = Json::parse(in);
  GetParam().spoil(doc);
  auto dir = testing_support::FreshTempDir("config");
  // The stream is a temporary that closes at the end of this statement, so the whole text is
  // written before the loader opens the file.
  std::ofstream(dir / "services.json") << doc.dump();
  try {
    // The file is read from the temporary folder but reported under the name given here; the check
    // of File() below fails if the loader gives the real path instead.
    sb::LoadServicesConfig(dir / "services.json", "config/services.json", InAssets);
    FAIL() << "loaded";
  } catch (const sb::DataError& e) {
    EXPECT_EQ(e.File(), "config/services.json");
    EXPECT_EQ(e.Place(), GetParam().place);
    EXPECT_NE(std::string(e.what()).find(GetParam().words), std::string::npos) << e.what();
  }
  fs::remove_all(dir);
}

// An absent member is placed at the object that lacks it ("/achievements/2" without its "id"), a
// bad value at the member itself. Indexes count from 0, and of two equal ids the later is blamed:
// entry 3 repeats entry 0. The title is 1 << 20 = 1048576 bytes against a limit of 120, while the
// name of 201 is just one past its limit. The last argument turns each name into a test name, so
// names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServicesConfigErrors,
    testing::Values(
        BadConfig{"NoAds", [](Json& d) { d.erase("ads"); }, "/", "missing \"ads\""},
        BadConfig{"EmptyUnit", [](Json& d) { d["ads"]["rewardvideoID"] = ""; }, "/ads/rewardvideoID", "is empty"},
        BadConfig{"AchievementWithoutId", [](Json& d) { d["achievements"][2].erase("id"); }, "/achievements/2",
                  "missing \"id\""},
        BadConfig{"RepeatedAchievement", [](Json& d) { d["achievements"][3]["id"] = d["achievements"][0]["id"]; },
                  "/achievements/3", "repeats"},
        BadConfig{"LeaderboardNotAnObject", [](Json& d) { d["leaderboard"] = "x"; }, "/leaderboard",
                  "expected an object"},
        BadConfig{"PlainHttpAddress", [](Json& d) { d["web"]["vk"] = "http://vk.com/x"; }, "/web/vk",
                  "not an https:// address"},
        BadConfig{"NoHouseAds", [](Json& d) { d["houseAds"] = Json::array(); }, "/houseAds", "at least one"},
        BadConfig{"HouseAdPictureMissing",
                  [](Json& d) { d["houseAds"][1]["picture"] = "sprites/ui/ad_house_wrld_2.png"; }, "/houseAds/1/picture",
                  "no picture \"sprites/ui/ad_house_wrld_2.png\" in the assets"},
        BadConfig{"HugeTitle", [](Json& d) { d["houseAds"][2]["title"] = std::string(1 << 20, 't'); },
                  "/houseAds/2/title", "is 1048576 bytes long, more than 120"},
        BadConfig{"LongAchievementName", [](Json& d) { d["achievements"][0]["name"] = std::string(201, 'n'); },
                  "/achievements/0/name", "more than 200"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadScript {
  const char* name;
  // A string, not a literal pointer, because some cases build their text from thousands of
  // repeated characters.
  std::string text;
  const char* place;
  const char* words;
};
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }


class ServiceScriptErrors : public testing::TestWithParam<BadScript> {};

TEST_P(ServiceScriptErrors, NameTheFileThePlaceAndTheFault) {
  auto dir = testing_support::FreshTempDir("script");
  std::ofstream(dir / "script.json") << GetParam().text;
  try {
    // This loader takes no display name, so its errors carry the path itself, which the
    // ServicesFiles test checks.
    sb::LoadServiceScript(dir / "script.json");
    FAIL() << "loaded";
  } catch (const sb::DataError& e) {
    EXPECT_EQ(e.Place(), GetParam().place);
    EXPECT_NE(std::string(e.what()).find(GetParam().words), std::string::npos) << e.what();
  }
  fs::remove_all(dir);
}

// Several values sit just past a limit: 61 against 60, 3601 against 3600. 3e9 is also more than a
// 32-bit int holds, so the range has to be checked before any conversion. In the deep case the
// text before the brackets is 18 bytes long and its object is level 1, so the 64th bracket opens
// level 65 at byte 18 + 64 = 82. That fault is placed by byte, not by a path.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceScriptErrors,
    testing::Values(BadScript{"NotAnObject", "[1]", "", "expected a JSON object"},
                    BadScript{"UnknownSetting", R"({"adLoadSecs": 1})", "/adLoadSecs", "unknown setting"},
                    BadScript{"NegativeTime", R"({"adLoadSeconds": -1})", "/adLoadSeconds",
                              "expected seconds from 0 to 60, found -1"},
                    BadScript{"HugeLoadTime", R"({"adLoadSeconds": 1e300})", "/adLoadSeconds", "from 0 to 60"},
                    BadScript{"CloseDelayPastAMinute", R"({"interstitialCloseDelay": 61})", "/interstitialCloseDelay",
                              "from 0 to 60"},
                    BadScript{"RewardedLengthPastAnInt", R"({"rewardedLength": 3e9})", "/rewardedLength",
                              "from 0 to 600, found 3000000000.0"},
                    BadScript{"ViewerWaitPastAnHour", R"({"viewerCloseAfter": [1, 3601]})", "/viewerCloseAfter/1",
                              "from 0 to 3600"},
                    BadScript{"LongFillQuoted", R"({"rewardedLoads": [")" + std::string(5000, 'f') + R"("]})",
                              "/rewardedLoads/0", "found \"ffff"},
                    BadScript{"LoadOutcomeNestedDeep", R"({"rewardedLoads": )" + Nested(50000) + "}", "byte 82",
                              "nested deeper than 64 levels"},
                    BadScript{"UnknownFill", R"({"rewardedLoads": ["fill", "nofill"]})", "/rewardedLoads/1",
                              "\"no_fill\""},
                    BadScript{"SignInWord", R"({"signIn": true})", "/signIn", "\"success\" or \"failure\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder, or text nested past the limit, where a file of the services should be: an error
// naming the file, as the other loaders give.
TEST(ServicesFiles, AFolderOrDeepNestingIsRefusedNamingTheFile) {
  auto dir = testing_support::FreshTempDir("services-files");
  // A folder under a file's name: the path exists, so a check for existence alone would let it
  // through.
  fs::create_directories(dir / "folder.json");
  std::ofstream(dir / "deep.json") << R"({"ads": )" + Nested(50000) + "}";
  const struct {
    fs::path file;
    const char* words;
  } cases[] = {{dir / "folder.json", "is a folder"}, {dir / "deep.json", "nested deeper than 64"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    try {
      sb::LoadServicesConfig(c.file, "config/services.json", InAssets);
      // ADD_FAILURE lets the test go on, where FAIL would return and leave the second loader and
      // the remaining cases untried.
      ADD_FAILURE() << "config loaded";
    } catch (const sb::DataError& e) {
      EXPECT_EQ(e.File(), "config/services.json");
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
    try {
      sb::LoadServiceScript(c.file);
      ADD_FAILURE() << "script loaded";
    } catch (const sb::DataError& e) {
      // The same file gives a different name here: the config loader reports the name it was
      // handed, the script loader the path it opened.
      EXPECT_EQ(e.File(), c.file.string());
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
  fs::remove_all(dir);
}

}  // namespace
