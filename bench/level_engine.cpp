/*
 * Sets up an engine around a randomly named temporary directory, which keeps the stores of
 * separate instances apart, and deletes the directory when done.
 */
#include "level_engine.h"

#include <random>

#include "core/game_setup.h"
#include "platform/app/launch_options.h"
#include "platform/app/platform_systems.h"

namespace bench_support {

namespace fs = std::filesystem;

LevelEngine::LevelEngine(std::pair<int, int> screen)
    : m_dir(fs::temp_directory_path() / ("slingbound-bench-" + std::to_string(std::random_device{}()))) {
  fs::create_directories(m_dir);
  m_engine = std::make_unique<sb::Engine>(SLINGBOUND_ASSETS);
  m_engine->log().SetEcho(false);
  m_engine->SetStore(std::make_unique<sb::KeyValueStore>((m_dir / "prefs.db").string(), m_engine->log()));
  sb::LaunchOptions headless;
  headless.headless = true;
  headless.size = screen;
  sb::AddPlatformSystems(*m_engine, headless);
  game::RegisterGame(*m_engine);
}

LevelEngine::~LevelEngine() {
  // The engine goes first, as its store works on a file in the directory removed below.
  m_engine.reset();
  std::error_code ignored;
  // With an error_code remove_all reports failure instead of throwing, which in a destructor would
  // end the program.
  fs::remove_all(m_dir, ignored);
}

void LevelEngine::Load(const std::string& scene) { m_engine->scenes().LoadSceneNow(scene); }

}  // namespace bench_support
