#pragma once
// What the fuzz targets share: a scratch folder for the files each input is written to, and
// where the project's data is.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// The scratch folder of this process, removed at exit.
const std::filesystem::path& ScratchDir();
void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size);

// The project's assets folder and test data, as built in.
std::filesystem::path AssetsFolder();
std::filesystem::path TestDataFolder();

}  // namespace fuzz
