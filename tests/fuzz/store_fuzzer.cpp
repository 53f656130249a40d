// A damaged store file: opened (salvaged or moved aside), written, saved and reopened. Every
// key the first open held or was given must read back the same: a difference is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "fuzz_support.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = fuzz::ScratchDir() / "store";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.db").string();
  fuzz::WriteFile(path, data, size);
  sb::Log log;
  log.SetEcho(false);
  std::vector<std::pair<std::string, std::string>> held;
  {
    sb::KeyValueStore store(path, log);
    store.SetInt("Progress", 7);
    store.SetString("CurrBall", "PlayerBall_v2");
    store.SetInt("StarLevel3", 2);
    store.Save();
    held = store.Entries();
  }
  sb::KeyValueStore reopened(path, log);
  if (reopened.Entries() != held) {
    std::fprintf(stderr, "the reopened store differs from what was saved\n");
    std::abort();
  }
  return 0;
}
