// Hostile or mistaken command lines and input files: each is refused at start with a clear
// message and exit 2 (the command line) or 1 (a bad file), never a crash, a run to its end
// or an output lost after it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_game.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

struct BadStart {
  // GoogleTest builds the test's name from this, so it must be unique among the rows and hold only
  // letters, digits and underscores.
  const char* name;
  std::string args;  // "DIR" stands for a fresh folder of the case
  int exitCode;
  const char* says;
  // An empty string means no file is created, so the script without touches is given as two blank
  // lines.
  std::string inputFile = "";  // written to DIR/in.jsonl first, when given
};

void PrintTo(const BadStart& bad, std::ostream* os) { *os << bad.name; }

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a folder path that itself contains "DIR" is
  // not expanded again. An empty from would never stop matching, so it must hold at least one
  // character.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Nested(2) gives {"frame": [[]]}. The brackets balance, so the text is well-formed JSON and a
// parser meets the depth, not a syntax error.
std::string Nested(int depth) { return "{\"frame\": " + std::string(depth, '[') + std::string(depth, ']') + "}"; }

// The trailing space lets a case append its own options directly. Twenty frames are numbered 0 to
// 19, which makes 20 the first frame a screenshot cannot have.
const std::string kRun = "--scene CoreTest --headless --frames 20 ";

class BadStartTest : public ::testing::TestWithParam<BadStart> {};

TEST_P(BadStartTest, IsRefusedAtStartWithAMessage) {
  const BadStart& bad = GetParam();
  const fs::path dir = testing_support::FreshTempDir("bad-start");
  if (!bad.inputFile.empty()) std::ofstream(dir / "in.jsonl") << bad.inputFile;
  const auto r = testing_support::RunGame("--prefs " + (dir / "p.db").string() + " " + Replace(bad.args, "DIR", dir.string()));
  EXPECT_EQ(r.exitCode, bad.exitCode) << r.output;
  EXPECT_NE(r.output.find(bad.says), std::string::npos) << r.output;
  // LongGarbageLine feeds 40000 characters, so a message that echoed its line whole would break
  // this bound.
  EXPECT_LT(r.output.size(), 2000u) << "messages quote short excerpts";
  fs::remove_all(dir);
}

// Several numbers sit at the edge of an integer type. 4294967296 is 2^32, which cut to 32 bits
// would turn into 0, a valid finger id. 9223372036854775806 still fits a signed 64-bit integer,
// but adding the drag's 5 frames would overflow it, while 18446744073709551615 fits only an
// unsigned one. In ServicesScriptNestedDeep, 18 bytes precede the brackets, so the 64th bracket is
// byte 82, and with the outer brace it opens level 65.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadStartTest,
    ::testing::Values(
        BadStart{"FramesTooLarge", "--frames 99999999999999999999", 2, "--frames: \"99999999999999999999\" is too large"},
        BadStart{"SeedTooLarge", "--seed 4294967296", 2, "--seed: \"4294967296\" is too large"},
        BadStart{"ScreenshotBeyondTheRun", kRun + "--screenshot 20:DIR/x.png", 2,
                 "--screenshot: frame 20 is never reached: --frames 20 runs frames 0 to 19"},
        BadStart{"ScreenshotIntoNoFolder", kRun + "--screenshot 5:DIR/none/x.png", 2, "--screenshot: cannot write"},
        BadStart{"DumpIntoNoFolder", kRun + "--dump DIR/none/d.json", 2, "--dump: cannot write"},
        BadStart{"DumpOntoAFolder", kRun + "--dump DIR", 2, "is a folder"},
        BadStart{"TraceIntoNoFolder", kRun + "--trace DIR/none/t.jsonl", 2, "--trace: cannot write"},
        BadStart{"LogIntoNoFolder", kRun + "--log DIR/none/l.txt", 2, "--log: cannot write"},
        BadStart{"RecordIntoNoFolder", kRun + "--record DIR/none/r.jsonl", 2, "none/r.jsonl: no folder"},
        BadStart{"RecordOntoAFolder", kRun + "--record DIR", 2, "is a folder"},
        BadStart{"InputIsAFolder", kRun + "--input DIR", 1, "is a folder, not a file of scripted touches"},
        BadStart{"InputIsEmpty", kRun + "--input DIR/in.jsonl", 1, "the script holds no touches", "\n\n"},
        BadStart{"DragOfTooManyFrames", kRun + "--input DIR/in.jsonl", 1, "\"frames\" must be an integer from 1 to 36000",
                 R"({"frame": 0, "drag": {"from": [1, 1], "to": [9, 9], "frames": 599999999996}})"},
        BadStart{"FrameNearInt64Max", kRun + "--input DIR/in.jsonl", 1, "\"frame\" must be an integer from 0 to",
                 R"({"frame": 9223372036854775806, "drag": {"from": [1, 1], "to": [9, 9], "frames": 5}})"},
        BadStart{"FrameAboveInt64Max", kRun + "--input DIR/in.jsonl", 1, "\"frame\" must be an integer from 0 to",
                 R"({"frame": 18446744073709551615, "touches": []})"},
        BadStart{"LineNestedDeep", kRun + "--input DIR/in.jsonl", 1, "in.jsonl: at line 1: nested deeper than 64",
                 Nested(200000)},
        BadStart{"PositionFarOffTheScreen", kRun + "--input DIR/in.jsonl", 1, "\"x\" must be within a screen's size",
                 R"({"frame": 0, "touches": [{"x": 1e30, "y": 2, "phase": "began"}]})"},
        BadStart{"FingerIdTooLarge", kRun + "--input DIR/in.jsonl", 1, "\"id\" must be an integer from 0 to 31",
                 R"({"frame": 0, "touches": [{"id": 4294967296, "x": 1, "y": 2, "phase": "began"}]})"},
        BadStart{"LongGarbageLine", kRun + "--input DIR/in.jsonl", 1, "not a JSON object: xxxxxxxx",
                 std::string(40000, 'x')},
        BadStart{"ServicesScriptIsAFolder", kRun + "--services-script DIR", 1, "is a folder"},
        BadStart{"ServicesScriptNestedDeep", kRun + "--services-script DIR/in.jsonl", 1,
                 "in.jsonl: at byte 82: nested deeper than 64",
                 R"({"rewardedLoads": )" + std::string(50000, '[') + std::string(50000, ']') + "}"},
        BadStart{"RewardedLengthBeyondAnInt", kRun + "--services-script DIR/in.jsonl", 1,
                 "at /rewardedLength: expected seconds from 0 to 600", R"({"rewardedLength": 3e9})"}),
    [](const ::testing::TestParamInfo<BadStart>& info) { return std::string(info.param.name); });

// The limits are where a run can still reach: a drag of the longest length and touches far
// into the run are taken.
TEST(ScriptedInputLimits, TheLargestDragAndFrameAreTaken) {
  const fs::path dir = testing_support::FreshTempDir("input-limits");
  // 36000 is the top of the range quoted in DragOfTooManyFrames. The touch lies outside the drag's
  // 540 by 960 area by a whole width and height: -540 is 540 left of zero, and 1920 is 960 past
  // 960.
  std::ofstream(dir / "in.jsonl") << R"({"frame": 0, "drag": {"from": [0, 0], "to": [540, 960], "frames": 36000}})"
                                  << "\n"
                                  << R"({"frame": 10000000, "touches": [{"x": -540, "y": 1920, "phase": "began"}]})";
  // kRun stops after 20 frames, so neither the end of the drag nor frame 10000000 is played; exit
  // 0 shows that the script was accepted when read.
  const auto r = testing_support::RunGame("--prefs " + (dir / "p.db").string() + " " + kRun + "--input " +
                                          (dir / "in.jsonl").string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  fs::remove_all(dir);
}

// A file that cannot be opened gives an empty string, so for the folder without a store the
// comparison fails only if the refused start wrote something.
std::string BytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A data folder the game cannot write stops the start with one message naming the folder,
// before anything is played that could not be kept; a store already there is left as it was.
TEST(DataFolder, ThatCannotBeWrittenStopsTheStartNamingIt) {
  const fs::path dir = testing_support::FreshTempDir("read-only-data");
  const fs::path withStore = dir / "with-store";
  const fs::path empty = dir / "empty";
  fs::create_directories(empty);
  fs::create_directories(withStore);
  // This run happens while the folder is still writable, so that the refused start later has an
  // existing store to leave alone.
  ASSERT_EQ(testing_support::RunGame("--prefs " + (withStore / "prefs.db").string() + " " + kRun).exitCode, 0);
  // No class keeps a write bit, but others keep read and execute: nobody must still be able to
  // enter the folder and read what is in it.
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  // Root writes anywhere: the game then runs as nobody.
  const std::string asUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  // A checkout inside a folder closed to other users (root's home) cannot be run as nobody.
  if (!asUser.empty() && testing_support::RunGame("--help", asUser).exitCode != 0) {
    // GTEST_SKIP returns from the test at once, so the folder is removed first.
    fs::remove_all(dir);
    GTEST_SKIP() << "nobody cannot run the game from this checkout's folder";
  }
  for (const fs::path& folder : {empty, withStore}) {
    SCOPED_TRACE(folder.filename().string());
    fs::permissions(folder, readOnly);
    const std::string storeBefore = BytesOf(folder / "prefs.db");
    const auto r = testing_support::RunGame("--prefs " + (folder / "prefs.db").string() + " " + kRun, asUser);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The output is compared whole, not searched, so a second message or any earlier output fails
    // the test.
    EXPECT_EQ(r.output, "slingbound: cannot write in the data folder " + folder.string() +
                            " (Permission denied), where the game keeps its progress; make it writable, or name a "
                            "store elsewhere with --prefs FILE\n");
    EXPECT_EQ(BytesOf(folder / "prefs.db"), storeBefore);
    // Deleting a file needs write access to its folder, so without this remove_all would fail for
    // an ordinary user.
    fs::permissions(folder, fs::perms::owner_all);
  }
  fs::remove_all(dir);
}

}  // namespace
