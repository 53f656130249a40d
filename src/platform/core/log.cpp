#include "platform/core/log.h"

#include <iostream>

namespace sb {

bool Log::OpenFile(const std::string& path) {
  m_file.open(path, std::ios::out | std::ios::trunc);
  return m_file.is_open();
}

void Log::Line(std::string_view text) {
  if (m_echo) std::cerr << text << '\n';
  if (m_file.is_open()) m_file << text << '\n' << std::flush;
  if (m_capture) m_captured.emplace_back(text);
}

void Log::Error(std::string_view text) { Line(std::string("error: ") + std::string(text)); }

}  // namespace sb
