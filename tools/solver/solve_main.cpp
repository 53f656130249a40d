/*
 * Hands the arguments after the program's name to RunSolver and returns its exit code.
 */
#include "solver/solve_app.h"

int main(int argc, char** argv) { return solver::RunSolver(std::vector<std::string>(argv + 1, argv + argc)); }
