#include "solver/solve_app.h"

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <thread>

#include "platform/core/launch_options.h"
#include "solver/fork_pool.h"
#include "solver/level_run.h"
#include "solver/measure.h"
#include "solver/measure_table.h"
#include "solver/search.h"
#include "solver/solve_options.h"

namespace solver {

namespace {

int Workers(const SolveOptions& options) {
  if (options.workers > 0) return options.workers;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// One line, rewritten in place on a terminal.
void ShowProgress(const std::string& level, const SearchProgress& p) {
  static const bool terminal = isatty(STDERR_FILENO);
  std::cerr << (terminal ? "\r" : "") << level << ": round " << p.round << ", " << p.statesTried
            << " rest places tried of " << p.statesSeen << " seen, " << p.shots << " shots, most stars "
            << p.bestStars << ", " << static_cast<int>(p.seconds * 10) / 10.0 << " s" << (terminal ? "   " : "\n")
            << std::flush;
}

void Write(const std::vector<std::string>& lines, const std::filesystem::path& file) {
  if (file.empty()) {
    for (const std::string& line : lines) std::cout << line << "\n";
    return;
  }
  std::ofstream out(file, std::ios::trunc);
  for (const std::string& line : lines) out << line << "\n";
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

// The solution as the game will play it: from the level's first frame to the finish.
void CheckReplay(ForkPool& pool, ForkPool::Holder start, const LevelRun& run, const std::vector<std::string>& script) {
  const Outcome replay = pool.Run({{start, Job::OfScript(script, std::nullopt), false}}).at(0).outcome;
  if (replay.end != End::Finish || static_cast<int>(replay.stars.size()) != run.StarCount())
    throw std::runtime_error("the solution found does not replay to the finish with every star (" +
                             std::string(EndName(replay.end)) + ", " + std::to_string(replay.stars.size()) +
                             " stars) " + replay.error);
}

std::vector<std::string> ReadScript(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw sb::UsageError("--measure: cannot read " + file.string());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
  return lines;
}

int MeasureLevel(const SolveOptions& options) {
  LevelRun run(options.level, options.map);
  ForkPool pool(run, options.rules, Workers(options));
  const ForkPool::Holder start = pool.HoldHere();
  const std::vector<std::string> script = ReadScript(options.measure);
  RouteMeasure measure;
  try {
    measure = MeasureScript(pool, start, script, run.StarCount(), MeasureSettings{});
  } catch (const std::exception& e) {
    throw std::runtime_error(options.measure.string() + ": " + e.what());
  }
  std::cout << (options.json ? measure.ToJson().dump(2) + "\n" : MeasureTable(measure));
  return sb::kExitOk;
}

int SolveLevel(const SolveOptions& options) {
  LevelRun run(options.level, options.map);
  ForkPool pool(run, options.rules, Workers(options));
  const ForkPool::Holder start = pool.HoldHere();
  const SearchResult result = Solve(pool, start, run, options.search, [&](const SearchProgress& p) {
    if (!options.quiet) ShowProgress(options.level, p);
  });
  if (!options.quiet) std::cerr << (isatty(STDERR_FILENO) ? "\n" : "");
  if (!result.solved) {
    std::cerr << "slingbound-solve: " << options.level << ": " << result.message << "\n";
    return kExitUnsolved;
  }
  CheckReplay(pool, start, run, result.script);
  Write(result.script, options.output);
  return sb::kExitOk;
}

}  // namespace

int RunSolver(const std::vector<std::string>& args) {
  SolveOptions options;
  try {
    options = ParseSolveOptions(args);
  } catch (const sb::UsageError& e) {
    std::cerr << "slingbound-solve: " << e.what() << "\n(slingbound-solve --help lists the flags)\n";
    return sb::kExitUsage;
  }
  if (options.help) {
    std::cout << SolveUsage();
    return sb::kExitOk;
  }
  try {
    return options.measure.empty() ? SolveLevel(options) : MeasureLevel(options);
  } catch (const sb::UsageError& e) {
    std::cerr << "slingbound-solve: " << e.what() << "\n";
    return sb::kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "slingbound-solve: " << e.what() << "\n";
    return sb::kExitFailure;
  }
}

}  // namespace solver
