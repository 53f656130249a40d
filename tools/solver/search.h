#pragma once
// The search for a three-star finish: best first over the places where the ball comes to
// rest. Each round takes the most promising rest state not yet tried (most stars first, then
// nearest a star still to take, or the exit portal once all are taken), tries a spread of
// shots from it (angle x drag length, and a wait before the press when the level has hazards
// on a clock), and keeps every rest state not seen before (the ball's place rounded, the stars
// taken, the checkpoint). The shots of a state follow from the seed and the state alone, and a
// round's outcomes are read in the order of its shots, so the same seed finds the same
// solution however the processes run.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "solver/fork_pool.h"

namespace solver {

struct SearchSettings {
  uint64_t seed = 1;
  int angles = 20;  // shots per rest state: angles x lengths, each at a seeded spot in its cell
  int lengths = 8;
  double lowestAngle = 0, highestAngle = 180;
  double shortest = 1.5;                               // drag units
  double longest = 19;                                 // a little below the cap of 20, as a fair level asks of a player
  std::vector<int> waits = {0, 30, 60, 90, 120, 180};  // frames; used only with timed hazards
  int statesPerRound = 1;                              // more try more states at once, at the cost of more shots
  int maxStates = 150;                                 // rest states tried before giving up
  int finerPasses = 2;                                 // passes again over every rest state, each with a grid twice as fine
  double maxSeconds = 300;
  size_t maxHolders = 48;
  float cellWidth = 2, cellHeight = 1;  // the rounding of rest places
};

struct SearchProgress {
  int round = 0;
  int statesTried = 0;
  int statesSeen = 0;
  int64_t shots = 0;
  int bestStars = 0;
  double seconds = 0;
};

struct SearchResult {
  bool solved = false;
  std::vector<std::string> script;  // the --input lines of the solution
  std::string message;              // why nothing was found
  SearchProgress progress;
};

// `start` holds the level before its first frame; a solution is replayed from there before
// it is returned (std::runtime_error when it does not finish the same way).
SearchResult Solve(ForkPool& pool, ForkPool::Holder start, const LevelRun& level, const SearchSettings& settings,
                   const std::function<void(const SearchProgress&)>& report);

}  // namespace solver
