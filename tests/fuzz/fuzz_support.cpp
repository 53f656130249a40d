/*
 * Makes a scratch folder on first use, deletes it at process exit, and writes input files,
 * aborting when the folder or a file cannot be made.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>


namespace fuzz {

namespace fs = std::filesystem;

namespace {
struct Scratch {
  fs::path dir;
  Scratch() {
    // In memory where there is such a folder: the store syncs every save.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "slingbound-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of a destructor.
    fs::remove_all(dir, ec);
  }
};

}  // namespace

const fs::path& ScratchDir() {
  static Scratch scratch;
  return scratch.dir;
}

void WriteFile(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

fs::path AssetsFolder() { return SLINGBOUND_ASSETS; }
fs::path TestDataFolder() { return SLINGBOUND_TEST_DATA; }

}  // namespace fuzz
