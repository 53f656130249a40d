/*
 * Loads a level's touches from a file with one JSON object per line and moves their frames when
 * the run starts later than frame 0. Shifted lines are written back to text, so both routes end in
 * the same parser.
 */
#include "support/recorded_solution.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace testing_support {

std::filesystem::path SolutionFile(const std::string& level) {
  return std::filesystem::path(SLINGBOUND_ASSETS) / "levels" / "solutions" / (level + ".jsonl");
}

sb::TouchScript ScriptFrom(std::istream& lines, const std::string& name, int64_t firstFrame) {
  std::string shifted;
  for (std::string line; std::getline(lines, line);) {
    // A blank line is no JSON value, and parsing it would throw.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    nlohmann::json entry = nlohmann::json::parse(line);
    // With `firstFrame` 100, a touch at frame 12 moves to 112.
    entry["frame"] = entry["frame"].get<int64_t>() + firstFrame;
    shifted += entry.dump() + "\n";
  }
  std::istringstream script(shifted);
  return sb::TouchScript::Parse(script, name);
}

sb::TouchScript RecordedSolution(const std::string& level, int64_t firstFrame) {
  const std::filesystem::path file = SolutionFile(level);
  std::ifstream in(file);
  if (!in) throw std::runtime_error("no recorded solution " + file.string());
  if (firstFrame == 0) return sb::TouchScript::Parse(in, file.string());
  return ScriptFrom(in, file.string(), firstFrame);
}

}  // namespace testing_support
