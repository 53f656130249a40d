#pragma once
// Start-up and the main loop: reads the command line, opens the store, starts the
// facilities, lets the game register its components, loads the first scene and runs frames.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/launch_options.h"
#include "platform/tilemap/level_scene.h"

namespace sb {

class Engine;

// What the engine asks of the game it runs.
struct GameSetup {
  std::string name;  // the per-user data folder's name
  std::function<void(Engine&)> registerComponents;
  LevelScenes levels;      // none when the folder is empty
  std::string firstScene;  // when --scene is not given
};

// The frame time of headless runs unless --dt says otherwise.
inline constexpr double kHeadlessFrameTime = 1.0 / 60.0;

int RunApplication(const std::vector<std::string>& args, const GameSetup& setup);
// A run's engine before its first scene: seeded, with the store at `storePath`, every
// facility the options ask for, the game installed and the build list read. Tools that play
// the game in-process start it this way, as the game's own run does.
void PrepareEngine(Engine& engine, const LaunchOptions& options, const GameSetup& setup, const std::string& storePath);
// Registers the game's components and adds its level scenes; the facilities run already.
void InstallGame(Engine& engine, const GameSetup& setup);
// The assets folder: beside the executable, one level up, or the source tree's.
std::filesystem::path FindAssetsFolder();

}  // namespace sb
