/*
 * Turns the command line into SolveOptions and prints the help, both from one table of flags.
 * ParseSolveOptions looks each flag up in the table and lets its row store the value, then checks
 * the combination of arguments and the output paths once all are read. A new flag therefore needs
 * a row and a place to store its value, but no change to the parser or the help. Bad input leaves
 * as sb::UsageError.
 */
#include "solver/solve_options.h"

#include <charconv>
#include <functional>

#include "platform/core/launch_options.h"

namespace solver {

namespace {

// Reads the whole text as a number between lowest and highest, both included. T decides what
// parses at all: a minus sign is accepted only for signed types, so a seed of -1 is refused before
// the range check.
template <class T>
T Number(const std::string& flag, const std::string& text, T lowest, T highest) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so for 12x it succeeds with end at the
  // x; comparing end with the text's end refuses that.
  if (ec != std::errc() || end != text.data() + text.size())
    throw sb::UsageError(flag + ": \"" + text + "\" is not a number");
  if (value < lowest || value > highest)
    throw sb::UsageError(flag + ": " + text + " is out of range (" + std::to_string(lowest) + " to " +
                         std::to_string(highest) + ")");
  return value;
}

// A file to be written after minutes of work is refused now, not then.
void CheckWritable(const std::string& flag, const std::filesystem::path& file) {
  // Empty means the flag was not given.
  if (file.empty()) return;
  std::error_code ec;
  // A bare file name has no parent path and is checked against the current folder. The error_code
  // overloads return false instead of throwing, so a folder that cannot be looked up is reported
  // as a usage error too.
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  if (std::filesystem::is_directory(file, ec)) throw sb::UsageError(flag + ": " + file.string() + " is a folder");
  if (!std::filesystem::is_directory(folder, ec))
    throw sb::UsageError(flag + ": cannot write " + file.string() + ": no folder " + folder.string());
}

// An empty value marks a switch that takes no argument; otherwise it is the placeholder shown in
// the help and in the message for a missing argument.
struct SolveFlag {
  std::string name, value, help;
  std::function<void(SolveOptions&, const std::string&)> apply;
};

const std::vector<SolveFlag>& SolveFlags() {
  // Built on the first call and shared afterwards. The defaults quoted in the help texts are plain
  // words repeating those of SearchSettings, so a change there must be made here as well.
  static const std::vector<SolveFlag> flags = {
      {"-o", "FILE", "write the solution there instead of to stdout",
       [](SolveOptions& o, const std::string& v) { o.output = v; }},
      {"--seed", "N", "the seed of the shots tried (default 1); the same seed finds the same solution",
       [](SolveOptions& o, const std::string& v) { o.search.seed = Number<uint64_t>("--seed", v, 0, UINT64_MAX); }},
      {"--workers", "N", "shots played at once (default: one per core)",
       [](SolveOptions& o, const std::string& v) { o.workers = Number<int>("--workers", v, 1, 256); }},
      {"--max-states", "N", "rest places tried before giving up (default 150)",
       [](SolveOptions& o, const std::string& v) { o.search.maxStates = Number<int>("--max-states", v, 1, 100000); }},
      {"--finer-passes", "N", "once every rest place is tried, passes again over them all, each with a grid twice as fine each way (default 2)",
       [](SolveOptions& o, const std::string& v) { o.search.finerPasses = Number<int>("--finer-passes", v, 0, 4); }},
      {"--max-seconds", "S", "seconds of searching before giving up (default 300)",
       [](SolveOptions& o, const std::string& v) { o.search.maxSeconds = Number<int>("--max-seconds", v, 1, 86400); }},
      {"--refuse-checkpoints", "", "answer a checkpoint's offer with its back button instead of its video",
       [](SolveOptions& o, const std::string&) { o.rules.checkpoint = CheckpointChoice::Refuse; }},
      {"--map", "FILE", "play this map (.tmj) as the level", [](SolveOptions& o, const std::string& v) { o.map = v; }},
      {"--measure", "FILE", "measure the solution in FILE (--input lines) instead of solving",
       [](SolveOptions& o, const std::string& v) { o.measure = v; }},
      {"--report", "FILE", "measure and solve every Level_N with its recorded solution; write the report there",
       [](SolveOptions& o, const std::string& v) { o.report = v; }},
      {"--plot-data", "FILE", "with --report: write each level's difficulty figures there, for gnuplot",
       [](SolveOptions& o, const std::string& v) { o.plotData = v; }},
      {"--json", "", "print the measures as JSON", [](SolveOptions& o, const std::string&) { o.json = true; }},
      {"--quiet", "", "no progress line", [](SolveOptions& o, const std::string&) { o.quiet = true; }},
      {"--help", "", "this list", [](SolveOptions& o, const std::string&) { o.help = true; }},
  };
  return flags;
}

}  // namespace

std::string SolveUsage() {
  std::string text = "slingbound-solve LEVEL [flags]   finds a three-star solution, printed as --input lines\n";
  for (const SolveFlag& f : SolveFlags()) {
    std::string left = "  " + f.name + (f.value.empty() ? "" : " " + f.value);
    // Pads the left column to 24 characters, or to one space past a longer entry: "  -o FILE"
    // grows from 9 to 24, while an entry of 30 would become 31.
    left.resize(std::max<size_t>(left.size() + 1, 24), ' ');
    text += left + f.help + "\n";
  }
  return text;
}

SolveOptions ParseSolveOptions(const std::vector<std::string>& args) {
  SolveOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Anything without a leading dash is the level, wherever it stands among the flags.
    if (arg.empty() || arg[0] != '-') {
      if (!options.level.empty())
        throw sb::UsageError("one level at a time: \"" + options.level + "\" and \"" + arg + "\"");
      options.level = arg;
      continue;
    }
    // Comparing iterators from separate SolveFlags calls works because each call returns a
    // reference to the same vector.
    auto flag =
        std::find_if(SolveFlags().begin(), SolveFlags().end(), [&](const SolveFlag& f) { return f.name == arg; });
    if (flag == SolveFlags().end()) throw sb::UsageError("unknown flag " + arg);
    // Guards the args[++i] below, which would otherwise read past the end when the flag comes
    // last.
    if (!flag->value.empty() && i + 1 >= args.size()) throw sb::UsageError(arg + ": needs " + flag->value);
    // The next argument is taken as the value even if it starts with a dash, so --workers -1
    // reaches the range check instead of being looked up as a flag. A repeated flag overwrites its
    // earlier value.
    flag->apply(options, flag->value.empty() ? std::string() : args[++i]);
  }
  // Help needs no level, so it returns before the checks below; an unknown flag beside it has
  // already thrown.
  if (options.help) return options;
  if (options.report.empty() && options.level.empty())
    throw sb::UsageError("no level named (slingbound-solve Level_1)");
  if (!options.report.empty() && !options.level.empty()) throw sb::UsageError("--report covers every level; name none");
  CheckWritable("-o", options.output);
  CheckWritable("--report", options.report);
  CheckWritable("--plot-data", options.plotData);
  return options;
}

}  // namespace solver
