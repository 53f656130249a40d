#pragma once
// Solution files (--input lines) and the tools' other outputs.
#include <filesystem>
#include <string>
#include <vector>

namespace solver {

// The lines, blank ones left out. Throws std::runtime_error naming the file when it cannot be read.
std::vector<std::string> ReadScript(const std::filesystem::path& file);
// Throws std::runtime_error naming the file when it cannot be written.
void WriteText(const std::string& text, const std::filesystem::path& file);

}  // namespace solver
