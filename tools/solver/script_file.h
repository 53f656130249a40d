#pragma once
// A solution file: --input lines, blank lines left out.
#include <filesystem>
#include <string>
#include <vector>

namespace solver {

// Throws std::runtime_error naming the file when it cannot be read.
std::vector<std::string> ReadScript(const std::filesystem::path& file);
// Throws std::runtime_error naming the file when it cannot be written.
void WriteScript(const std::vector<std::string>& lines, const std::filesystem::path& file);

}  // namespace solver
