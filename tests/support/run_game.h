#pragma once
// Runs the game's executable (or the solver's) with a command line and collects what it prints.
#include <string>

namespace testing_support {

struct RunResult {
  int exitCode;        // -1 when it did not exit by itself (a crash)
  std::string output;  // stdout and stderr together
};

// `wrapper` runs before the executable (a command that changes the user, say).
RunResult RunGame(const std::string& args, const std::string& wrapper = "");
RunResult RunSolver(const std::string& args);

}  // namespace testing_support
