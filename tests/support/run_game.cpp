#include "support/run_game.h"

#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

RunResult RunGame(const std::string& args, const std::string& wrapper) {
  std::string command = wrapper + " " + SLINGBOUND_EXE + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace testing_support
