#pragma once
// The log. Debug lines (Line) go to the debug log file and, with --verbose, to the terminal;
// warnings and errors go to both always. A plain run's terminal shows only what needs a look.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

class Log {
 public:
  // The debug log goes to this file, emptied first; false when it cannot be opened.
  bool OpenFile(const std::filesystem::path& path);
  // The debug log goes to FOLDER/debug.log; the last runs' logs stay beside it as debug.1.log
  // ... (oldest dropped). False when the folder cannot take it.
  bool OpenRunLog(const std::filesystem::path& folder);
  void SetEcho(bool toTerminal) { m_echo = toTerminal; }  // off: nothing on the terminal
  void SetVerbose(bool verbose) { m_verbose = verbose; }  // debug lines on the terminal too
  void Line(std::string_view text);
  void Warning(std::string_view text);  // prefixed "warning: "
  void Error(std::string_view text);    // prefixed "error: "
  // Keeps every line in memory, so tests can read what was logged.
  void SetCapture(bool on) { m_capture = on; }
  const std::vector<std::string>& Captured() const { return m_captured; }
  void ClearCaptured() { m_captured.clear(); }

  static constexpr int kRunsKept = 3;
  static constexpr size_t kFileLimit = 512 * 1024;  // bytes a run may write to its file

 private:
  void Write(std::string_view text, bool toTerminal);
  void WriteFile(std::string_view text);

  std::ofstream m_file;
  size_t m_fileBytes = 0;
  bool m_echo = true;
  bool m_verbose = false;
  bool m_capture = false;
  std::vector<std::string> m_captured;
};

}  // namespace sb
