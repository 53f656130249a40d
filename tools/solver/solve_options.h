#pragma once
// The solver's command line (README.md and docs/levels.md show it).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "solver/job.h"
#include "solver/search.h"

namespace solver {

struct SolveOptions {
  std::string level;
  std::filesystem::path map;       // a map played as the level, instead of the build's
  std::filesystem::path output;    // the solution; empty: stdout
  std::filesystem::path measure;   // a solution to measure instead of solving
  std::filesystem::path report;    // the level report to write instead of solving
  std::filesystem::path plotData;  // with the report: the figures to plot
  bool json = false;
  bool quiet = false;
  bool help = false;
  int workers = 0;  // 0: one per core
  PlayRules rules;
  SearchSettings search;
};

// Throws sb::UsageError saying which argument is wrong and why.
SolveOptions ParseSolveOptions(const std::vector<std::string>& args);
std::string SolveUsage();

// Exit codes beyond the game's: the search ran out of its budget.
inline constexpr int kExitUnsolved = 3;

}  // namespace solver
