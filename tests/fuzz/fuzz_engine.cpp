/*
 * Builds one headless engine per process, shares it between fuzz inputs, and loads scenes into it
 * that run at a fixed 60 frames a second.
 */
#include "fuzz_engine.h"

#include <cstdlib>
#include <memory>

#include "game/setup/game_setup.h"
#include "fuzz_support.h"
#include "platform/core/launch_options.h"
#include "platform/app/platform_systems.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {
// Kept outside SharedEngine because the atexit handler captures nothing and must still reach the
// same pointer.
std::unique_ptr<sb::Engine>& EngineSlot() {
  static std::unique_ptr<sb::Engine> engine;
  return engine;
}
}  // namespace

sb::Engine& SharedEngine(const fs::path& assetsRoot) {
  std::unique_ptr<sb::Engine>& engine = EngineSlot();
  // Later calls ignore assetsRoot; the first caller's folder holds for the whole process.
  if (engine) return *engine;
  engine = std::make_unique<sb::Engine>(assetsRoot);
  engine->log().SetEcho(false);
  engine->SetStore(std::make_unique<sb::KeyValueStore>((ScratchDir() / "prefs.db").string(), engine->log()));
  engine->SetDataFolder(ScratchDir());
  sb::LaunchOptions headless;
  headless.headless = true;
  sb::AddPlatformSystems(*engine, headless);
  sb::InstallGame(*engine, game::Setup());
  // The engine goes before the scratch folder it keeps files in.
  std::atexit([] { EngineSlot().reset(); });
  return *engine;
}

void LoadAndRun(sb::Engine& engine, const std::string& scene, int frames) {
  try {
    engine.scenes().LoadSceneNow(scene);
  } catch (const std::exception&) {
    // A scene that failed to load gets no frames.
    return;
  }
  try {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
  } catch (const std::exception&) {
  }
}

}  // namespace fuzz
