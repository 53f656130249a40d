#include "core/game_setup.h"
#include "platform/app/application.h"

int main(int argc, char** argv) {
  return sb::RunApplication(std::vector<std::string>(argv + 1, argv + argc),
                            sb::GameSetup{game::RegisterGame, game::kFirstScene});
}
