#pragma once
// slingbound-solve: the command line's run, from its arguments to its exit code.
#include <string>
#include <vector>

namespace solver {

int RunSolver(const std::vector<std::string>& args);

}  // namespace solver
