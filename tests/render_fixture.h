#pragma once
// A bare engine with drawing, animation and device services on a small headless target,
// for tests that load a scene, run frames and read pixels. Its assets folder is a fresh
// one that holds the project's sprites and whatever files the test writes.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/core/launch_options.h"
#include "platform/render/render_system.h"

namespace testing_support {

sb::LaunchOptions HeadlessOptions(int width, int height);

class RenderScene {
 public:
  explicit RenderScene(const sb::LaunchOptions& options = HeadlessOptions(64, 64));
  ~RenderScene();
  sb::Engine& engine() { return *m_engine; }
  sb::RenderSystem& render() { return m_engine->Get<sb::RenderSystem>(); }
  const std::filesystem::path& dir() const { return m_dir; }

  // A file in the test's assets folder (beside the project's sprites).
  void WriteFile(const std::string& path, const std::string& text);
  // Loads a scene from JSON text and wakes it.
  void Load(const std::string& json);
  void Run(int frames, double dt = 0.02);
  // The pixel of the last frame at a screen point (origin bottom-left).
  sb::Rgba8 ScreenPixel(int x, int y);
  sb::GameObject& Find(const std::string& path);

 private:
  std::filesystem::path m_dir;
  std::unique_ptr<sb::Engine> m_engine;
  int m_loads = 0;
};

}  // namespace testing_support
