#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/run_game.h"
#include "support/test_engine.h"

namespace {

using testing_support::RunGame;
using testing_support::RunResult;

// A file that cannot be opened comes back as an empty string, so a missing dump shows up as a JSON
// parse error.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  std::filesystem::path dir = testing_support::FreshTempDir("run");
  // The name picks both the preferences database and the trace file, so two runs with different
  // names share no saved state.
  std::string Core(const std::string& name) {
    return "--scene CoreTest --headless --frames 300 --dt 0.02 --prefs " + (dir / (name + ".db")).string() +
           " --trace " + (dir / (name + ".jsonl")).string();
  }
  ~HeadlessRunTest() override { std::filesystem::remove_all(dir); }
};

TEST_F(HeadlessRunTest, TraceShowsTheSceneEventsAtTheTimesTheirTasksSet) {
  RunResult r = RunGame(Core("a") + " --dump " + (dir / "dump.json").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> lines;
  std::istringstream trace(ReadFile(dir / "a.jsonl"));
  // With a step of 0.02 s, a task due at 0.5 s shows in frame 24, because the 25 steps of frames 0
  // to 24 add up to 0.5 s.
  for (std::string line; std::getline(trace, line);) {
    auto j = nlohmann::json::parse(line);
    lines.push_back(j.contains("scene") ? "scene " + j["scene"].get<std::string>()
                                        : j["event"].get<std::string>() + "@" + std::to_string(j["frame"].get<int>()));
  }
  // Scaled ticks at 0.5, 1.5, 2.5 s; real-time ticks every second; the game pauses at 3 s
  // of real time, which stops nothing that waits in real time.
  EXPECT_EQ(lines, (std::vector<std::string>{"scene CoreTest", "Tick@24", "Echo@24", "RealTick@49", "Tick@74",
                                             "Echo@74", "RealTick@99", "Tick@124", "Echo@124", "RealTick@149",
                                             "TimeScale@150", "RealTick@199"}));
  auto dump = nlohmann::json::parse(ReadFile(dir / "dump.json"));
  EXPECT_EQ(dump["scene"], "CoreTest");
  // Frames count from 0, so 300 is the number of frames run, one more than the last index, 299.
  EXPECT_EQ(dump["frame"], 300);
  EXPECT_EQ(dump["timeScale"], 0.0);
}

TEST_F(HeadlessRunTest, SameInputsGiveByteIdenticalTraces) {
  ASSERT_EQ(RunGame(Core("one")).exitCode, 0);
  ASSERT_EQ(RunGame(Core("two")).exitCode, 0);
  EXPECT_EQ(ReadFile(dir / "one.jsonl"), ReadFile(dir / "two.jsonl"));
}

TEST_F(HeadlessRunTest, ReloadedSceneHearsOnlyItsOwnHandlers) {
  std::string args = "--scene CoreTestNext --headless --frames 160 --dt 0.02 --prefs " + (dir / "n.db").string() +
                     " --trace " + (dir / "n.jsonl").string();
  ASSERT_EQ(RunGame(args).exitCode, 0);
  int echoes = 0, ticks = 0;
  std::istringstream trace(ReadFile(dir / "n.jsonl"));
  for (std::string line; std::getline(trace, line);) {
    auto j = nlohmann::json::parse(line);
    // Scene lines have no event key; value() then yields the default instead of throwing.
    if (j.value("event", "") == "Tick") ++ticks;
    if (j.value("event", "") == "Echo") ++echoes;
  }
  EXPECT_EQ(ticks, echoes) << "one echo per tick: no listener of the first scene survived";
  // Without this floor, a run with no ticks and no echoes would pass the comparison above.
  EXPECT_GE(ticks, 3);
}

struct BadArgs {
  const char* name;
  const char* args;
  int exitCode;
  const char* words;
};
// A case reads as its name in test lists and ctest's names, not as its bytes (which hold
// addresses, and so differ from build to build).
void PrintTo(const BadArgs& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam() alone; TestWithParam would bring in a second testing::Test
// base.
class BadArgumentsTest : public HeadlessRunTest, public ::testing::WithParamInterface<BadArgs> {};

TEST_P(BadArgumentsTest, ExitWithAMessage) {
  // The preferences path goes first because the MissingValue case must end with --frames; anything
  // after it could be taken as its value.
  RunResult r = RunGame("--prefs " + (dir / "x.db").string() + " " + GetParam().args);
  EXPECT_EQ(r.exitCode, GetParam().exitCode);
  EXPECT_NE(r.output.find(GetParam().words), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadArgumentsTest,
                         ::testing::Values(BadArgs{"UnknownScene", "--scene NoSuch --headless --frames 1", 2, "CoreTest"},
                                           BadArgs{"NotANumber", "--frames ten", 2, "--frames: \"ten\" is not a number"},
                                           BadArgs{"ZeroDt", "--dt 0", 2, "--dt must be above 0"},
                                           BadArgs{"ScreenshotWithoutFile", "--screenshot 5", 2, "FRAME:FILE"},
                                           BadArgs{"UnknownFlag", "--bogus", 2, "unknown argument \"--bogus\""},
                                           BadArgs{"MissingValue", "--headless --frames", 2, "--frames needs a value"},
                                           BadArgs{"AudioOutNowhere", "--headless --frames 1 --audio-out /no/such/out.wav", 2,
                                                   "--audio-out: cannot write /no/such/out.wav"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

namespace fs = std::filesystem;

int ThreadsOfThisProcess() {
  int threads = 0;
  for ([[maybe_unused]] const auto& task : fs::directory_iterator("/proc/self/task")) ++threads;
  return threads;
}

// A level solver forks headless runs at rest states, which is only safe with one thread: every
// facility of a headless engine, sound included, runs on the caller's.
TEST(HeadlessEngine, StartsNoThreadOfItsOwnOrOfALibrarys) {
  const int before = ThreadsOfThisProcess();
  testing_support::TestEngine game;
  game->scenes().LoadSceneNow("Level_1");
  game.RunFrames(120);
  EXPECT_EQ(ThreadsOfThisProcess(), before);
}

class UndrawnRunTest : public HeadlessRunTest {
 protected:
  struct Run {
    std::string trace, dump, shot;
  };
  // Level_1 replaying its recorded solution, with a screenshot of frame 300.
  Run Level1(const std::string& name, const std::string& extra) {
    const fs::path solution = fs::path(SLINGBOUND_ASSETS) / "levels" / "solutions" / "Level_1.jsonl";
    const RunResult r = RunGame("--scene Level_1 --headless --frames 420 --input " + solution.string() + " --prefs " +
                                (dir / (name + ".db")).string() + " --trace " + (dir / (name + ".jsonl")).string() +
                                " --dump " + (dir / (name + ".json")).string() + " --screenshot 300:" +
                                (dir / (name + ".png")).string() + " " + extra);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return {ReadFile(dir / (name + ".jsonl")), ReadFile(dir / (name + ".json")), ReadFile(dir / (name + ".png"))};
  }
};

// Frames nobody sees are not drawn, and the game does not notice: the same events at the same
// frames, the same end state and physics hash, and the screenshotted frame the same picture.
TEST_F(UndrawnRunTest, PlaysAndPicturesTheScreenshottedFrameAsARunThatDrawsEveryFrame) {
  const Run undrawn = Level1("undrawn", "");
  const Run drawn = Level1("drawn", "--draw-all");
  EXPECT_NE(undrawn.trace.find("\"TakeStar\""), std::string::npos);
  EXPECT_EQ(undrawn.trace, drawn.trace);
  EXPECT_EQ(undrawn.dump, drawn.dump);
  EXPECT_GT(undrawn.shot.size(), 10000u);
  EXPECT_TRUE(undrawn.shot == drawn.shot) << "the screenshots of frame 300 differ";
}

}  // namespace
