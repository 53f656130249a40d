#include "solver/levels_report.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>

#include "game/core/common_state_game.h"
#include "solver/fork_pool.h"
#include "solver/level_run.h"
#include "solver/measure_table.h"
#include "solver/script_file.h"

namespace solver {

namespace fs = std::filesystem;

namespace {

int MapRows(const fs::path& map) {
  std::ifstream in(map);
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  return json.is_object() ? json.value("height", 0) : 0;
}

// A world ends at each level the star gate follows.
int WorldOf(int number) {
  const game::CommonStateGame state;
  int world = 1;
  for (int level = 1; level < number; ++level) world += state.isBan(level);
  return world;
}

std::optional<RouteMeasure> Measured(ForkPool& pool, ForkPool::Holder start, const std::vector<std::string>& script,
                                     int stars, std::string& problem) {
  try {
    return MeasureScript(pool, start, script, stars, MeasureSettings{});
  } catch (const std::exception& e) {
    problem = e.what();
    return std::nullopt;
  }
}

std::string ShotTable(const RouteMeasure& route) {
  std::string text =
      "| shot | frame | angle | length | comes to | window of angle | window of length | grid deaths | works | kills "
      "|\n"
      "|---|---|---|---|---|---|---|---|---|---|\n";
  for (size_t i = 0; i < route.shots.size(); ++i) {
    const ShotMeasure& m = route.shots[i];
    text += "| " + std::to_string(i + 1) + " | " + std::to_string(m.frame) + " | " + Fixed(m.nominal.angle, 1) +
            "° | " + Fixed(m.nominal.length, 2) + " | " + OutcomeText(m.nominal) + " | " +
            WindowText(m.angleBelow, m.angleAbove) + "° | " + WindowText(m.lengthBelow, m.lengthAbove) + " | " +
            Fixed(m.deathShare * 100, 0) + " % | " + Fixed(m.pOk, 2) + " | " + Fixed(m.pDead, 2) + " |\n";
  }
  return text;
}

template <class Value>
double Least(const RouteMeasure& route, Value value) {
  double least = 1e9;
  for (const ShotMeasure& m : route.shots) least = std::min(least, value(m));
  return least;
}

std::string SummaryRow(const LevelReport& r) {
  std::string row = "| " + r.name + " | " + std::to_string(r.world) + " | " + std::to_string(r.rows) + " | ";
  if (r.recorded) {
    double deaths = 0;
    for (const ShotMeasure& m : r.recorded->shots) deaths = std::max(deaths, m.deathShare);
    row += std::to_string(r.recorded->shots.size()) + " | ±" +
           Fixed(Least(*r.recorded, [](const ShotMeasure& m) { return m.AngleWindow(); }), 2) + "° | ±" +
           Fixed(Least(*r.recorded, [](const ShotMeasure& m) { return m.LengthWindow(); }), 2) + " | " +
           Fixed(deaths * 100, 0) + " % | ";
  } else {
    row += "– | – | – | – | ";
  }
  const std::optional<double> figure = r.Figure();
  row += (figure ? Fixed(*figure, 2) : "–") + " | ";
  row += r.found ? Fixed(r.solveSeconds, 1) + " s (" + Fixed(r.solveCpuSeconds, 1) + " s of CPU)" : "not solved";
  return row + " |\n";
}

std::string LevelSection(const LevelReport& r) {
  std::string text = "\n## " + r.name + "\n\n";
  if (r.recorded)
    text += "Recorded solution: " + std::to_string(r.recorded->shots.size()) + " shots, difficulty " +
            Fixed(r.recorded->figure, 2) + ".\n\n" + ShotTable(*r.recorded);
  else
    text += "Recorded solution: " + r.recordedProblem + ".\n";
  if (r.found)
    text += "\nFound unaided in " + Fixed(r.solveSeconds, 1) + " s (" + Fixed(r.solveCpuSeconds, 1) + " s of CPU), " +
            std::to_string(r.search.statesTried) + " rest places tried, " + std::to_string(r.search.shots) +
            " shots played: " + std::to_string(r.found->shots.size()) + " shots, difficulty " +
            Fixed(r.found->figure, 2) + ".\n\n" + ShotTable(*r.found);
  else
    text += "\nNot solved unaided: " + r.foundProblem + ".\n";
  return text;
}

}  // namespace

std::optional<double> LevelReport::Figure() const {
  if (recorded && found) return std::min(recorded->figure, found->figure);
  if (recorded) return recorded->figure;
  if (found) return found->figure;
  return std::nullopt;
}

std::vector<std::string> NumberedLevels(const fs::path& levelsFolder) {
  const std::regex numbered("Level_([0-9]+)\\.tmj");
  std::vector<std::pair<int, std::string>> levels;
  for (const auto& entry : fs::directory_iterator(levelsFolder)) {
    std::smatch match;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, match, numbered)) levels.emplace_back(std::stoi(match[1]), entry.path().stem().string());
  }
  std::sort(levels.begin(), levels.end());
  std::vector<std::string> names;
  for (auto& [number, name] : levels) names.push_back(name);
  return names;
}

LevelReport ReportLevel(const std::string& level, const fs::path& levelsFolder, const SolveOptions& options,
                        int workers) {
  LevelReport report;
  report.name = level;
  report.number = std::stoi(level.substr(level.find('_') + 1));
  report.world = WorldOf(report.number);
  report.rows = MapRows(levelsFolder / (level + ".tmj"));

  const auto began = std::chrono::steady_clock::now();
  const double cpuBefore = CpuSeconds(RUSAGE_SELF);
  LevelRun run(level);
  ForkPool pool(run, options.rules, workers);
  const ForkPool::Holder start = pool.HoldHere();
  const SearchResult solved = Solve(pool, start, run, options.search, nullptr);
  report.solveSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  report.solveCpuSeconds = CpuSeconds(RUSAGE_SELF) - cpuBefore + pool.CopiesCpuSeconds();
  report.search = solved.progress;
  if (solved.solved)
    report.found = Measured(pool, start, solved.script, run.StarCount(), report.foundProblem);
  else
    report.foundProblem = solved.message;

  const fs::path solution = levelsFolder / "solutions" / (level + ".jsonl");
  if (fs::exists(solution))
    report.recorded = Measured(pool, start, ReadScript(solution), run.StarCount(), report.recordedProblem);
  else
    report.recordedProblem = "none (" + solution.filename().string() + " is missing)";
  return report;
}

std::string ReportMarkdown(const std::vector<LevelReport>& levels, const std::string& plotFile) {
  std::string text =
      "# Level report\n\n"
      "Written by `make levels` (`slingbound-solve --report`); do not edit. For each level, its recorded solution\n"
      "(`assets/levels/solutions/`) measured shot by shot, and the level solved unaided, timed. What the\n"
      "columns mean: [Difficulty and the solver](levels.md#difficulty-and-the-solver).\n\n"
      "![Difficulty against level number](" +
      plotFile +
      ")\n\n"
      "| level | world | rows | shots | narrowest window of angle | of length | most deaths around a shot | "
      "difficulty | solved unaided in |\n"
      "|---|---|---|---|---|---|---|---|---|\n";
  for (const LevelReport& r : levels) text += SummaryRow(r);
  for (const LevelReport& r : levels) text += LevelSection(r);
  return text;
}

std::string PlotData(const std::vector<LevelReport>& levels) {
  std::string text = "# level world recorded found figure\n";
  auto value = [](const std::optional<RouteMeasure>& route) { return route ? Fixed(route->figure, 3) : "NaN"; };
  for (const LevelReport& r : levels) {
    const std::optional<double> figure = r.Figure();
    text += std::to_string(r.number) + " " + std::to_string(r.world) + " " + value(r.recorded) + " " + value(r.found) +
            " " + (figure ? Fixed(*figure, 3) : "NaN") + "\n";
  }
  return text;
}

}  // namespace solver
