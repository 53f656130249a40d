/*
 * Reads scripts as lines and writes text files, turning stream failures into exceptions.
 */
#include "solver/script_file.h"

#include <fstream>
#include <stdexcept>

namespace solver {

std::vector<std::string> ReadScript(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in || std::filesystem::is_directory(file)) throw std::runtime_error("cannot read " + file.string());
  std::vector<std::string> lines;
  // The carriage return counts as blank, so empty lines of CRLF files are dropped too.
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
  return lines;
}

void WriteText(const std::string& text, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::trunc);
  // Flushing first brings out write errors the buffer would still hide.
  if (!(out << text).flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace solver
