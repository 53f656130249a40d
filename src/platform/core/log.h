#pragma once
// The debug log: plain lines, to stderr and optionally to a file.
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

class Log {
 public:
  // Lines also go to a file; returns false when it cannot be opened.
  bool OpenFile(const std::string& path);
  void SetEcho(bool toStderr) { m_echo = toStderr; }
  void Line(std::string_view text);
  void Error(std::string_view text);  // same line, prefixed "error: "
  // Keeps the last lines in memory, so tests can read what was logged.
  void SetCapture(bool on) { m_capture = on; }
  const std::vector<std::string>& Captured() const { return m_captured; }
  void ClearCaptured() { m_captured.clear(); }

 private:
  std::ofstream m_file;
  bool m_echo = true;
  bool m_capture = false;
  std::vector<std::string> m_captured;
};

}  // namespace sb
