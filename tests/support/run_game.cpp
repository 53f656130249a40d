/*
 * Runs a command through the shell and returns its exit code and all it printed.
 */
#include "support/run_game.h"

#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

namespace {

RunResult Run(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // pclose waits for the command and gives a wait status, which holds an exit code only when
  // WIFEXITED is true.
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace

RunResult RunGame(const std::string& args, const std::string& wrapper) {
  return Run(wrapper + " " + SLINGBOUND_EXE + " " + args);
}

RunResult RunSolver(const std::string& args) { return Run(std::string(SLINGBOUND_SOLVE_EXE) + " " + args); }

}  // namespace testing_support
