// Scene data as an author or a tool might write it, loaded with the game's components and
// templates and run for a few frames.
#include <cstddef>
#include <cstdint>

#include "fuzz_engine.h"
#include "fuzz_support.h"
#include "platform/engine/engine.h"

namespace {
constexpr const char* kScene = "FuzzScene";

sb::Engine& Engine() {
  static sb::Engine& engine = []() -> sb::Engine& {
    sb::Engine& e = fuzz::SharedEngine(fuzz::AssetsFolder());
    e.scenes().AddScene(sb::SceneEntry{kScene, fuzz::ScratchDir() / "FuzzScene.json"});
    return e;
  }();
  return engine;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sb::Engine& engine = Engine();
  fuzz::WriteFile(fuzz::ScratchDir() / "FuzzScene.json", data, size);
  fuzz::LoadAndRun(engine, kScene, 3);
  return 0;
}
