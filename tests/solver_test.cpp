#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "solver/fork_pool.h"
#include "solver/level_run.h"
#include "solver/measure.h"
#include "solver/script_file.h"
#include "solver/search.h"
#include "solver/window_floor.h"
#include "support/run_game.h"
#include "support/test_engine.h"

// The solver on small maps of tests/data/solver made for it. Boxed: the ball shut in a room,
// its stars and the exit outside. Reach: the exit straight above the ball, about as high as
// a long shot rises, a checkpoint a roll to its right, and no star.

namespace {

namespace fs = std::filesystem;
using testing_support::RunSolver;

const fs::path kMaps = fs::path(SLINGBOUND_SOURCE) / "tests" / "data" / "solver";

std::string MapFlags(const std::string& map) { return map + " --map " + (kMaps / (map + ".tmj")).string(); }

struct GiveUpCase {
  const char* name;
  const char* flags;
  const char* says;
};

void PrintTo(const GiveUpCase& c, std::ostream* out) { *out << c.flags; }

// One case a way of giving up, so that each runs on its own core: the boxed map is played
// over and over, and slowly under the sanitizers.
class SolverGivingUp : public testing::TestWithParam<GiveUpCase> {};

TEST_P(SolverGivingUp, AMapWithNoWayToTheExitEndsUnsolvedWithinItsBudget) {
  const GiveUpCase& c = GetParam();
  const auto run = RunSolver(MapFlags("Boxed") + " --workers 4 --quiet " + c.flags);
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("Boxed: no finish with all 3 stars"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Solver, SolverGivingUp,
    testing::Values(
        GiveUpCase{"EveryRestPlaceTried", "--finer-passes 0", "every rest place the ball reaches was tried (4);"},
        GiveUpCase{"ThenAgainWithAFinerGrid", "--finer-passes 1",
                   "tried (8), the last time with a grid 2 times finer each way;"},
        GiveUpCase{"TheBudgetOfRestPlacesSpent", "--max-states 2", "2 rest places tried"}),
    [](const testing::TestParamInfo<GiveUpCase>& info) { return std::string(info.param.name); });

TEST(Solver, BadCommandLinesAreRefusedSayingWhy) {
  struct Case {
    std::string args;
    int exitCode;
    std::string says;
  };
  const Case cases[] = {
      {"", 2, "no level named"},
      {"Level_1 Level_2", 2, "one level at a time"},
      {"Level_1 --workers", 2, "--workers: needs N"},
      {"Level_1 --workers many", 2, "--workers: \"many\" is not a number"},
      {"Level_1 --max-states 0", 2, "--max-states: 0 is out of range"},
      {"Level_1 --fast", 2, "unknown flag --fast"},
      {"Level_1 -o /no/such/folder/out.jsonl", 2,
       "-o: cannot write /no/such/folder/out.jsonl: no folder /no/such/folder"},
      {"Level_99", 2, "no level \"Level_99\" in the build"},
      {"Level_1 --measure " + (kMaps / "missing.jsonl").string(), 1, "cannot read"},
      {MapFlags("Bad"), 1, "Bad.tmj"},
      {"Level_1 --map " + (kMaps / "Reach.tmj").string(), 2, "--map: the build has a scene \"Level_1\" already"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto run = RunSolver(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

// What the solver prints is a script the game itself plays to the finish with every star.
TEST(Solver, ItsSolutionOfTheFirstLevelPlaysThroughTheGame) {
  const fs::path folder = testing_support::FreshTempDir("solve");
  const fs::path solution = folder / "Level_1.jsonl";
  const auto solved = RunSolver("Level_1 --workers 4 --quiet -o " + solution.string());
  ASSERT_EQ(solved.exitCode, 0) << solved.output;
  const std::vector<std::string> lines = solver::ReadScript(solution);
  ASSERT_FALSE(lines.empty());
  const int64_t last = nlohmann::json::parse(lines.back()).at("frame");
  const fs::path trace = folder / "trace.jsonl";
  const auto played = testing_support::RunGame("--scene Level_1 --headless --frames " + std::to_string(last + 600) +
                                               " --input " + solution.string() + " --trace " + trace.string() +
                                               " --prefs " + (folder / "prefs.db").string());
  ASSERT_EQ(played.exitCode, 0) << played.output;
  int stars = 0, finishes = 0;
  for (const std::string& text : solver::ReadScript(trace)) {
    const nlohmann::json line = nlohmann::json::parse(text);
    stars += line.value("event", "") == "TakeStar";
    finishes += line.value("event", "") == "Finish";
  }
  EXPECT_EQ(stars, 3);
  EXPECT_EQ(finishes, 1);
  fs::remove_all(folder);
}

// Reach's level, its ball at rest after the start, and shots from there.
struct ReachLevel {
  explicit ReachLevel(solver::PlayRules rules = {}) : pool(run, rules, 4) {}

  solver::Outcome Shoot(double angle, double length, int wait = 0) {
    solver::Shot shot;
    shot.angle = angle;
    shot.length = length;
    shot.wait = wait;
    return pool.Run({{*rest.holder, solver::Job::OfShot(shot)}}).at(0).outcome;
  }
  solver::Outcome Up(double length) { return Shoot(90, length); }

  solver::LevelRun run{"Reach", kMaps / "Reach.tmj"};
  solver::ForkPool pool;
  solver::ForkPool::Holder start = pool.HoldHere();
  solver::ForkPool::Result rest = pool.Run({{start, solver::Job::Settle(), true}}).at(0);
};

// The game makes its ads' manager when the checkpoint first asks, 5 s in, so the video is
// loaded by the refresh at 10 s; the ball rolls into the checkpoint after that. The offer's
// video button plays the local video, whose close button is pressed once its bar has filled,
// and the checkpoint is the ball's; the offer's back button leaves it.
TEST(Solver, ACheckpointsOfferIsAnsweredWithItsButtons) {
  struct Case {
    const char* what;
    solver::CheckpointChoice choice;
    bool taken;
    size_t presses;
  };
  for (const Case& c : {Case{"watch", solver::CheckpointChoice::Take, true, 2},
                        Case{"refuse", solver::CheckpointChoice::Refuse, false, 1}}) {
    SCOPED_TRACE(c.what);
    ReachLevel level({c.choice});
    const solver::Outcome rolled = level.Shoot(0, 8, 11 * 60);
    EXPECT_EQ(rolled.end, solver::End::Rest) << rolled.error;
    EXPECT_EQ(!rolled.checkpoint.empty(), c.taken) << rolled.checkpoint;
    EXPECT_EQ(rolled.lines.size(), 1 + 2 * c.presses) << "the drag, and a began and an ended touch per press";
  }
}

// A solution whose shot only just reaches the exit is caught by the floor; the same shot with
// room to spare passes it.
TEST(Solver, AShotThatWorksOnlyByLuckFailsTheWindowFloor) {
  ReachLevel level;
  ASSERT_TRUE(level.rest.holder);
  double low = 4, high = 19;
  ASSERT_EQ(level.Up(low).end, solver::End::Rest);
  ASSERT_EQ(level.Up(high).end, solver::End::Finish);
  while (high - low > 0.02) {
    const double middle = (low + high) / 2;
    (level.Up(middle).end == solver::End::Finish ? high : low) = middle;
  }
  const solver::WindowFloor floor = solver::FloorOf(1);
  struct Case {
    const char* what;
    double length;
    bool passes;
  };
  for (const Case& c : {Case{"just long enough", high, false}, Case{"with room to spare", high + 2, true}}) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> solution = level.Up(c.length).lines;
    const solver::RouteMeasure route =
        solver::MeasureScript(level.pool, level.start, solution, 0, solver::FloorSettings(floor));
    const std::vector<std::string> problems = solver::FloorProblems(route, floor);
    EXPECT_EQ(problems.empty(), c.passes) << (problems.empty() ? "" : problems.front());
    if (!c.passes) {
      EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const std::string& problem) {
        return problem.find("-0.00/+") != std::string::npos &&
               problem.find("units of drag length") != std::string::npos;
      })) << "a little shorter misses the exit";
    }
  }
}

// However many processes play the shots, and in whatever order they finish.
TEST(Solver, TheSameSeedFindsTheSameSolution) {
  std::vector<std::vector<std::string>> solutions;
  for (int workers : {4, 2}) {
    solver::LevelRun run("Reach", kMaps / "Reach.tmj");
    solver::ForkPool pool(run, {}, workers);
    solver::SearchSettings settings;
    settings.seed = 7;
    const solver::SearchResult found = solver::Solve(pool, pool.HoldHere(), run, settings, nullptr);
    ASSERT_TRUE(found.solved) << found.message;
    solutions.push_back(found.script);
  }
  EXPECT_EQ(solutions[0], solutions[1]);
}

}  // namespace
