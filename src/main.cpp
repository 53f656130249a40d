/*
 * Drops the program name and runs the game's setup, wrapped by the sandbox.
 */
#include "game/setup/game_setup.h"
#include "platform/app/application.h"
#include "sandbox/sandbox_components.h"

int main(int argc, char** argv) {
  return sb::RunApplication(std::vector<std::string>(argv + 1, argv + argc), sandbox::WithSandbox(game::Setup()));
}
