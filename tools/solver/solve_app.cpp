/*
 * Runs one of three jobs chosen by the parsed options: solve a level, measure a given solution, or
 * write the report over the numbered levels. Solving and measuring both build a LevelRun, put a
 * ForkPool on it and hold the starting state before any shot is played. Results go to stdout or a
 * file, while progress and problems go to stderr, so a redirected solution stays free of other
 * text. RunSolver turns exceptions from the jobs into exit codes.
 */
#include "solver/solve_app.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

#include <iostream>
#include <thread>

#include "platform/app/application.h"
#include "platform/core/launch_options.h"
#include "solver/fork_pool.h"
#include "solver/level_run.h"
#include "solver/levels_report.h"
#include "solver/measure.h"
#include "solver/measure_table.h"
#include "solver/script_file.h"
#include "solver/search.h"
#include "solver/solve_options.h"

namespace solver {

namespace {

// hardware_concurrency may return 0 when the count is unknown, hence the floor of one worker.
int Workers(const SolveOptions& options) {
  if (options.workers > 0) return options.workers;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// One line, rewritten in place on a terminal.
void ShowProgress(const std::string& level, const SearchProgress& p) {
  // On a terminal the carriage return overwrites the last line, and the three trailing spaces
  // cover what is left of a slightly longer one. Into a file or pipe, each report becomes a line
  // of its own.
  const bool terminal = isatty(STDERR_FILENO);
  std::cerr << (terminal ? "\r" : "") << level << ": round " << p.round << ", " << p.statesTried
            << " rest places tried of " << p.statesSeen << " seen, " << p.shots << " shots, most stars " << p.bestStars
            << ", " << Fixed(p.seconds, 1) << " s" << (terminal ? "   " : "\n") << std::flush;
}

int MeasureLevel(const SolveOptions& options) {
  LevelRun run(options.level, options.map);
  ForkPool pool(run, options.rules, Workers(options));
  // The holder, the pool and the run are destroyed in the reverse of this order, so the holder
  // goes before its pool and the pool before the run.
  const ForkPool::Holder start = pool.HoldHere();
  RouteMeasure measure;
  try {
    measure = MeasureScript(pool, start, ReadScript(options.measure), run.StarCount(), MeasureSettings{});
  } catch (const std::exception& e) {
    // Adds the file's name to the message. Whatever type was caught leaves as std::runtime_error,
    // so RunSolver answers with kExitFailure.
    throw std::runtime_error(options.measure.string() + ": " + e.what());
  }
  std::cout << (options.json ? measure.ToJson().dump(2) + "\n" : MeasureTable(measure));
  return sb::kExitOk;
}

int WriteReport(const SolveOptions& options) {
  const std::filesystem::path levels = sb::FindAssetsFolder() / "levels";
  std::vector<LevelReport> reports;
  for (const std::string& level : NumberedLevels(levels)) {
    if (!options.quiet) std::cerr << level << ": measuring the recorded solution, solving unaided\n";
    reports.push_back(ReportLevel(level, levels, options, Workers(options)));
    const LevelReport& r = reports.back();
    // A level's problem is printed even with --quiet and does not stop the loop or change the exit
    // code; the remaining levels are still reported.
    if (!r.recordedProblem.empty()) std::cerr << level << ": the recorded solution: " << r.recordedProblem << "\n";
    if (!r.foundProblem.empty()) std::cerr << level << ": unaided: " << r.foundProblem << "\n";
  }
  // The report refers to a picture named after itself: a report levels.md gets levels.png. Only
  // the name is passed here; no picture is drawn.
  WriteText(ReportMarkdown(reports, options.report.stem().string() + ".png"), options.report);
  if (!options.plotData.empty()) WriteText(PlotData(reports), options.plotData);
  return sb::kExitOk;
}

int SolveLevel(const SolveOptions& options) {
  // Started before the level is loaded, so the time printed at the end also covers loading and
  // setting up the pool.
  const auto began = std::chrono::steady_clock::now();
  LevelRun run(options.level, options.map);
  ForkPool pool(run, options.rules, Workers(options));
  const ForkPool::Holder start = pool.HoldHere();
  const SearchResult result = Solve(pool, start, run, options.search, [&](const SearchProgress& p) {
    if (!options.quiet) ShowProgress(options.level, p);
  });
  // Ends the progress line that was being rewritten in place, so the next message starts on a
  // fresh one.
  if (!options.quiet) std::cerr << (isatty(STDERR_FILENO) ? "\n" : "");
  if (!result.solved) {
    std::cerr << "slingbound-solve: " << options.level << ": " << result.message << "\n";
    return kExitUnsolved;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (!options.quiet)
    std::cerr << options.level << ": solved in " << Fixed(seconds, 1) << " s ("
              << Fixed(CpuSeconds(RUSAGE_SELF) + pool.CopiesCpuSeconds(), 1) << " s of CPU), " << result.progress.shots
              << " shots\n";
  std::string script;
  for (const std::string& line : result.script) script += line + "\n";
  if (options.output.empty())
    std::cout << script;
  else
    WriteText(script, options.output);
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
    // The report is looked at first, so --measure has no effect beside --report.
    if (!options.report.empty()) return WriteReport(options);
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
