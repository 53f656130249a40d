// A Tiled map as a level maker's tool might save it, imported as a level scene and run for a
// few frames. The map sits in a folder of its own beside links to the real tilesets and
// templates, so seeds from assets/levels and tests/data/tilemap/levels find theirs.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz_engine.h"
#include "fuzz_support.h"
#include "platform/engine/engine.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kScene = "FuzzMap";

fs::path MakeAssetsFarm() {
  const fs::path farm = fuzz::ScratchDir() / "assets";
  fs::create_directories(farm / "levels");
  for (const auto& entry : fs::directory_iterator(fuzz::AssetsFolder()))
    if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), farm / entry.path().filename());
  fs::create_directory_symlink(fuzz::AssetsFolder() / "levels" / "tilesets", farm / "levels" / "tilesets");
  fs::create_directory_symlink(fuzz::TestDataFolder() / "tilemap" / "tilesets", farm / "tilesets");
  return farm;
}

sb::Engine& Engine() {
  static sb::Engine& engine = [] () -> sb::Engine& {
    sb::Engine& e = fuzz::SharedEngine(MakeAssetsFarm());
    e.scenes().AddScene(sb::SceneEntry{kScene, fs::path("levels") / (std::string(kScene) + ".tmj")});
    return e;
  }();
  return engine;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sb::Engine& engine = Engine();
  fuzz::WriteFile(engine.resources().AssetsRoot() / "levels" / (std::string(kScene) + ".tmj"), data, size);
  fuzz::LoadAndRun(engine, kScene, 3);
  return 0;
}
