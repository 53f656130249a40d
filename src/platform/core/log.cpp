/*
 * Sends each line to up to three places: the terminal, the log file and an in-memory list. Line,
 * Warning and Error differ only in prefix and in whether the terminal is due; Write does the rest.
 * The size limit applies to the file alone.
 */
#include "platform/core/log.h"

#include <iostream>
#include <system_error>

namespace sb {

namespace fs = std::filesystem;

namespace {
fs::path RunLogFile(const fs::path& folder, int age) {
  return folder / (age == 0 ? std::string("debug.log") : "debug." + std::to_string(age) + ".log");
}

// Moves the oldest first so that no log overwrites a newer one: debug.2.log goes, 1 becomes 2,
// then debug.log becomes 1. Errors are ignored, since early runs have fewer files.
void ShiftOldRuns(const fs::path& folder) {
  std::error_code ec;
  fs::remove(RunLogFile(folder, Log::kRunsKept - 1), ec);
  for (int age = Log::kRunsKept - 2; age >= 0; --age) fs::rename(RunLogFile(folder, age), RunLogFile(folder, age + 1), ec);
}
}  // namespace

bool Log::OpenFile(const fs::path& path) {
  m_file.close();
  m_file.open(path, std::ios::out | std::ios::trunc);
  m_fileBytes = 0;
  return m_file.is_open();
}

bool Log::OpenRunLog(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  ShiftOldRuns(folder);
  return OpenFile(RunLogFile(folder, 0));
}

void Log::Line(std::string_view text) { Write(text, m_verbose); }

void Log::Warning(std::string_view text) { Write(std::string("warning: ") + std::string(text), true); }

void Log::Error(std::string_view text) { Write(std::string("error: ") + std::string(text), true); }

void Log::Write(std::string_view text, bool toTerminal) {
  if (m_echo && toTerminal) std::cerr << text << '\n';
  if (m_file.is_open()) WriteFile(text);
  if (m_capture) m_captured.emplace_back(text);
}

// A run that logs in a loop must not fill the player's disk: past the limit one last line
// says so and the file takes no more.
void Log::WriteFile(std::string_view text) {
  if (m_fileBytes > kFileLimit) return;
  // The line that crosses the limit is counted but not written, which makes the check above stop
  // all later ones.
  m_fileBytes += text.size() + 1;
  if (m_fileBytes > kFileLimit)
    m_file << "(the debug log is full; later lines are left out)\n" << std::flush;
  else
    m_file << text << '\n' << std::flush;
}

}  // namespace sb
