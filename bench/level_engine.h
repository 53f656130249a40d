#pragma once
// A headless engine on the project's assets for the benchmarks: the game's components, a
// store in a temporary file, the log kept quiet.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/app/engine.h"

namespace bench_support {

class LevelEngine {
 public:
  explicit LevelEngine(std::pair<int, int> screen = {540, 960});
  ~LevelEngine();
  LevelEngine(const LevelEngine&) = delete;
  LevelEngine& operator=(const LevelEngine&) = delete;

  sb::Engine& engine() { return *m_engine; }
  void Load(const std::string& scene);

 private:
  std::filesystem::path m_dir;
  std::unique_ptr<sb::Engine> m_engine;
};

}  // namespace bench_support
