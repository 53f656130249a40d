/*
 * Builds an engine on a temporary assets folder, feeds it scenes written as JSON text, steps it
 * and reads back what was drawn. A test calls Load before Find, and Run before ScreenPixel,
 * because pixels come from the last frame. The folder is deleted with the scene, so files in it
 * must be read before then.
 */
#include "render_fixture.h"

#include <fstream>
#include <stdexcept>

#include "platform/anim/animation_system.h"
#include "platform/device/device.h"
#include "platform/render/render_setup.h"
#include "support/test_engine.h"

namespace testing_support {

sb::LaunchOptions HeadlessOptions(int width, int height) {
  sb::LaunchOptions options;
  options.headless = true;
  options.size = std::pair{width, height};
  return options;
}

RenderScene::RenderScene(const sb::LaunchOptions& options) : m_dir(FreshTempDir("render")) {
  // The project's sprites, and room beside them for the test's own files.
  std::filesystem::create_directory_symlink(std::filesystem::path(SLINGBOUND_ASSETS) / "sprites", m_dir / "sprites");
  m_engine = std::make_unique<sb::Engine>(m_dir);
  m_engine->log().SetEcho(false);
  m_engine->log().SetCapture(true);
  m_engine->random().SetSeed(options.seed);
  sb::AddRenderSystem(*m_engine, options);
  sb::AddAnimationSystem(*m_engine);
  sb::AddDeviceSystem(*m_engine, options);
}

RenderScene::~RenderScene() {
  // The engine goes first, so it is no longer using the folder when that is deleted.
  m_engine.reset();
  std::error_code ec;
  // This removes the sprites link, not the files it points to, and the error code keeps the
  // destructor from throwing.
  std::filesystem::remove_all(m_dir, ec);
}

void RenderScene::WriteFile(const std::string& path, const std::string& text) {
  auto file = m_dir / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

void RenderScene::Load(const std::string& json) {
  // The counter gives each Load its own scene name and file.
  const std::string name = "Scene" + std::to_string(++m_loads);
  auto file = m_dir / (name + ".json");
  std::ofstream(file) << json;
  m_engine->scenes().AddScene(sb::SceneEntry{name, file});
  m_engine->scenes().LoadSceneNow(name);
}

void RenderScene::Run(int frames, double dt) {
  for (int i = 0; i < frames; ++i) m_engine->Frame(dt);
}

// Rows are read from the top: at height 64, y 0 is row 63.
sb::Rgba8 RenderScene::ScreenPixel(int x, int y) { return render().ReadPixel(x, render().Height() - 1 - y); }

sb::GameObject& RenderScene::Find(const std::string& path) {
  sb::GameObject* object = m_engine->world().Find(path);
  if (!object) throw std::runtime_error("no object " + path + " in the test scene");
  return *object;
}

}  // namespace testing_support
