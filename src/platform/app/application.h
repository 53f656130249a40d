#pragma once
// Start-up and the main loop: reads the command line, opens the store, starts the
// facilities, lets the game register its components, loads the first scene and runs frames.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/launch_options.h"

namespace sb {

class Engine;

struct GameSetup {
  std::function<void(Engine&)> registerComponents;
  std::string firstScene;  // when --scene is not given
};

int RunApplication(const std::vector<std::string>& args, const GameSetup& setup);
// The assets folder: beside the executable, one level up, or the source tree's.
std::filesystem::path FindAssetsFolder();

}  // namespace sb
