/*
 * Assembles a headless engine around a store in a temporary folder, for tests that step the game
 * frame by frame. The constructor quiets the log before the store receives it, then adds the
 * platform systems and the game. Scenes given as JSON text are written to the same folder and go
 * away with it.
 */
#include "support/test_engine.h"

#include <fstream>
#include <random>

#include "game/setup/game_setup.h"
#include "platform/core/launch_options.h"
#include "platform/app/platform_systems.h"
#include "sandbox/sandbox_components.h"

namespace testing_support {

namespace fs = std::filesystem;

sb::GameObject* FindRootTagged(const sb::World& world, std::string_view tag) {
  for (const auto& root : world.Roots())
    if (root->CompareTag(tag)) return root.get();
  return nullptr;
}

fs::path FreshTempDir(const std::string& name) {
  // The random suffix keeps test processes that run at the same time out of each other's folders.
  std::random_device rd;
  fs::path dir = fs::temp_directory_path() / ("slingbound-" + name + "-" + std::to_string(rd()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TestEngine::TestEngine(std::optional<std::pair<int, int>> screenSize) : m_dir(FreshTempDir("engine")) {
  m_engine = std::make_unique<sb::Engine>(SLINGBOUND_ASSETS);
  m_engine->log().SetEcho(false);
  m_engine->log().SetCapture(true);
  m_engine->SetStore(std::make_unique<sb::KeyValueStore>((m_dir / "prefs.db").string(), m_engine->log()));
  sb::LaunchOptions headless;
  headless.headless = true;
  headless.size = screenSize;
  sb::AddPlatformSystems(*m_engine, headless);
  sb::InstallGame(*m_engine, sandbox::WithSandbox(game::Setup()));
}

TestEngine::~TestEngine() {
  // The engine owns the store, whose file lies in this folder, so it is destroyed before the
  // folder is removed.
  m_engine.reset();
  std::error_code ec;
  fs::remove_all(m_dir, ec);
}

void TestEngine::RunFrames(int count, double dt) {
  for (int i = 0; i < count; ++i) m_engine->Frame(dt);
}

void TestEngine::LoadSceneJson(const std::string& name, const std::string& json) {
  fs::path file = m_dir / (name + ".json");
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the scene loads.
  std::ofstream(file) << json;
  m_engine->scenes().AddScene(sb::SceneEntry{name, file});
  m_engine->scenes().LoadSceneNow(name);
}

}  // namespace testing_support
