#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/core/saved_keys.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "platform/store/key_value_store.h"
#include "services_fixture.h"
#include "solver/fork_pool.h"
#include "solver/level_run.h"
#include "solver/levels_report.h"
#include "solver/script_file.h"
#include "solver/window_floor.h"
#include "support/killed_child.h"
#include "support/recorded_solution.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ServicesRun;

constexpr int kMostFrames = 60 * 60 * 5;  // five minutes of play: the long climbs take more than one
constexpr int kAfterFinish = 120;     // the complete panel and the stars coming in

const fs::path kLevelsFolder = fs::path(SLINGBOUND_ASSETS) / "levels";

int NumberOf(const std::string& level) { return std::stoi(level.substr(level.find('_') + 1)); }

// Every Level_N map of the assets: a new level is covered without a line of test.
std::vector<std::string> Levels() {
  std::vector<std::string> levels = solver::NumberedLevels(kLevelsFolder);
  EXPECT_FALSE(levels.empty()) << "no Level_N.tmj in " << kLevelsFolder;
  return levels;
}

TEST(LevelSolutions, EveryLevelHasARecordedSolution) {
  for (const std::string& level : Levels())
    EXPECT_TRUE(fs::is_regular_file(testing_support::SolutionFile(level))) << testing_support::SolutionFile(level);
}

// Loads a level with its recorded solution as the input; nobody looks, so nothing is drawn.
void LoadWithSolution(ServicesRun& run, const std::string& level) {
  run->SetDrawing(false);
  run->scenes().LoadSceneNow(level);
  run->Get<sb::Input>().UseScript(testing_support::RecordedSolution(level));
}

void PlayOnToFinish(ServicesRun& run) {
  for (int frame = 0; frame < kMostFrames && run.FrameOf("Finish") < 0; ++frame) run.Frames(1);
}

// Plays a level's recorded solution from a fresh start up to its finish.
void PlayToFinish(ServicesRun& run, const std::string& level) {
  LoadWithSolution(run, level);
  PlayOnToFinish(run);
}

struct Outcome {
  std::vector<nlohmann::json> trace;
  uint64_t hash = 0;
  int stars = 0;
  int finishes = 0;
  int takenStars = 0;
};

Outcome Replay(const std::string& level) {
  ServicesRun run;
  PlayToFinish(run, level);
  run.Frames(kAfterFinish);
  return {run.lines, run->Get<sb::Physics2D>().StateHash(), game::keys::ReadStarLevel(run->store(), NumberOf(level)),
          run.Count("Finish"), run.Count("TakeStar")};
}

std::vector<nlohmann::json> Lines(const Outcome& run, const std::string& key, const std::string& event = "") {
  std::vector<nlohmann::json> found;
  for (const nlohmann::json& line : run.trace)
    if (line.contains(key) && (event.empty() || line[key] == event)) found.push_back(line);
  return found;
}

// What a search needs of the trace: the three stars told apart, and a note each time the ball
// lies still where it may be launched, before every drag of the solution.
void ExpectStarsToldApartAndRestsNoted(const Outcome& run, const std::string& level) {
  std::set<std::string> stars;
  for (const nlohmann::json& line : Lines(run, "event", "TakeStar")) stars.insert(line["args"][0]["at"].dump());
  EXPECT_EQ(stars.size(), 3u) << "stars told apart by their places";
  const std::vector<nlohmann::json> rests = Lines(run, "rest");
  for (const std::string& text : solver::ReadScript(testing_support::SolutionFile(level))) {
    const nlohmann::json line = nlohmann::json::parse(text);
    if (!line.contains("drag")) continue;
    const auto before =
        std::find_if(rests.rbegin(), rests.rend(), [&](auto& r) { return r["frame"] < line["frame"]; });
    ASSERT_NE(before, rests.rend()) << "no rest before the drag of frame " << line["frame"];
    EXPECT_TRUE((*before)["rest"]["grounded"].get<bool>()) << "the drag of frame " << line["frame"];
  }
}

// One case a level, so that the levels play side by side and a failure names its level.
class LevelSolution : public ::testing::TestWithParam<std::string> {};

// Every level has a recorded solution that collects its three stars and reaches the exit,
// and plays the same way every time; its trace holds what a search reads.
TEST_P(LevelSolution, FinishesWithEveryStarAndReplaysTheSame) {
  const std::string level = GetParam();
  const Outcome first = Replay(level);
  EXPECT_EQ(first.finishes, 1);
  EXPECT_EQ(first.takenStars, 3);
  EXPECT_EQ(first.stars, 3) << "the stored StarLevel";
  ExpectStarsToldApartAndRestsNoted(first, level);
  const Outcome second = Replay(level);
  EXPECT_EQ(second.trace, first.trace);
  EXPECT_EQ(second.hash, first.hash);
}

// No shot of a recorded solution works only by luck: turned or lengthened a little, either
// way, it still comes to the same place with the same stars.
TEST_P(LevelSolution, EveryShotKeepsItsOutcomeAcrossTheFloorWindow) {
  const std::string level = GetParam();
  solver::LevelRun run(level);
  solver::ForkPool pool(run, {}, 4);
  const solver::WindowFloor floor = solver::FloorOf(NumberOf(level));
  const solver::RouteMeasure route = solver::MeasureScript(
      pool, pool.HoldHere(), solver::ReadScript(testing_support::SolutionFile(level)), run.StarCount(),
      solver::FloorSettings(floor));
  for (const std::string& problem : solver::FloorProblems(route, floor)) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolution, ::testing::ValuesIn(Levels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The game killed in the frame of the finish keeps the progress and the star record.
TEST(LevelSolutions, AKillRightAfterTheFinishKeepsProgressAndStars) {
  const fs::path data = testing_support::FreshTempDir("finish-kill");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ServicesRun run("{}", data);
    PlayToFinish(run, "Level_1");
    raise(SIGKILL);
    _exit(3);  // never reached: the finish did not come
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run did not reach the finish";
  sb::Log log;
  log.SetEcho(false);
  sb::KeyValueStore store((data / "prefs.db").string(), log);
  EXPECT_EQ(game::keys::ReadProgress(store), 2);
  EXPECT_EQ(game::keys::ReadStarLevel(store, 1), 3);
  EXPECT_EQ(store.GetInt(game::keys::kStar), 1);
  fs::remove_all(data);
}

// What a kill during the finish's write leaves: all of the finish or none of it, never the
// next level open with this one's stars still missing.
TEST(LevelSolutions, AKillWhileTheFinishIsWrittenKeepsAllOfItOrNone) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> withinSlotUs(0, 5000);
  // From the store file's first change at the finish, spread over the first 30 ms.
  for (int slot = 0; slot < 6; ++slot) {
    const auto delay = std::chrono::microseconds(slot * 5000 + withinSlotUs(rng));
    SCOPED_TRACE("kill " + std::to_string(delay.count()) + " us after the store first changed");
    const fs::path data = testing_support::FreshTempDir("finish-write-kill");
    const testing_support::KilledChild player = testing_support::KillAfterFirstChange(
        [&](int startedFd) {
          ServicesRun run("{}", data);
          LoadWithSolution(run, "Level_1");
          if (write(startedFd, "x", 1) == 1) PlayOnToFinish(run);
          for (;;) pause();
        },
        data, "prefs.db", delay);
    ASSERT_TRUE(player.started) << "the run did not write its finish";
    ASSERT_TRUE(WIFSIGNALED(player.status));
    sb::Log log;
    log.SetEcho(false);
    sb::KeyValueStore store((data / "prefs.db").string(), log);
    const bool finished = game::keys::ReadProgress(store) == 2;
    EXPECT_EQ(game::keys::ReadStarLevel(store, 1), finished ? 3 : 0);
    EXPECT_EQ(store.GetInt(game::keys::kStar), finished ? 1 : 0);
    fs::remove_all(data);
  }
}

}  // namespace
