#pragma once
// The level report (make levels): every Level_N of the assets with its recorded solution
// measured, and solved unaided, timed; written as docs/levels-report.md and the data of its
// plot of difficulty against level number.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "solver/measure.h"
#include "solver/search.h"
#include "solver/solve_options.h"

namespace solver {

struct LevelReport {
  std::string name;
  int number = 0;
  int world = 1;
  int rows = 0;  // the map's height in tiles
  std::optional<RouteMeasure> recorded;
  std::string recordedProblem;  // why the recorded solution has no measure
  std::optional<RouteMeasure> found;
  std::string foundProblem;  // why the level was not solved
  SearchProgress search;
  double solveSeconds = 0, solveCpuSeconds = 0;

  // The lowest figure over the routes known; none when neither was measured.
  std::optional<double> Figure() const;
};

// Level_1, Level_2 ... of the levels folder, in number order.
std::vector<std::string> NumberedLevels(const std::filesystem::path& levelsFolder);

LevelReport ReportLevel(const std::string& level, const std::filesystem::path& levelsFolder,
                        const SolveOptions& options, int workers);

std::string ReportMarkdown(const std::vector<LevelReport>& levels, const std::string& plotFile);
// One row per level: number, world, the recorded route's figure, the found route's, the level's.
std::string PlotData(const std::vector<LevelReport>& levels);

}  // namespace solver
