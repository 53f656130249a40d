#pragma once
// An engine for tests: the project's assets, a store in a fresh temporary file, the game's
// components registered, fixed frames of 0.02 s. The screen is the headless default unless a
// size is given.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace testing_support {

std::filesystem::path FreshTempDir(const std::string& name);

// The first root object tagged `tag` ("Player" finds the ball), or null.
sb::GameObject* FindRootTagged(const sb::World& world, std::string_view tag);

class TestEngine {
 public:
  explicit TestEngine(std::optional<std::pair<int, int>> screenSize = std::nullopt);
  ~TestEngine();
  sb::Engine& engine() { return *m_engine; }
  sb::Engine* operator->() { return m_engine.get(); }
  void RunFrames(int count, double dt = 0.02);
  // Loads a scene from JSON text, as the scene manager would from a file.
  void LoadSceneJson(const std::string& name, const std::string& json);

 private:
  std::filesystem::path m_dir;
  std::unique_ptr<sb::Engine> m_engine;
};

}  // namespace testing_support
