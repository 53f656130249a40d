/*
 * Points the standard error descriptor itself at a temporary file, which also catches C libraries;
 * Finish restores it and splits the file into lines. A null m_file means nothing is redirected, so
 * the destructor can call Finish again.
 */
#include "platform/audio/stderr_capture.h"

#include <unistd.h>

namespace sb {

StderrCapture::StderrCapture() {
  // Text buffered earlier belongs to the old destination.
  std::fflush(stderr);
  m_file = std::tmpfile();
  if (!m_file) return;  // nothing captured: the lines stay on the terminal
  m_savedStderr = dup(STDERR_FILENO);
  if (m_savedStderr < 0 || dup2(fileno(m_file), STDERR_FILENO) < 0) {
    if (m_savedStderr >= 0) close(m_savedStderr);
    m_savedStderr = -1;
    std::fclose(m_file);
    m_file = nullptr;
  }
}

StderrCapture::~StderrCapture() { Finish(); }

std::vector<std::string> StderrCapture::Finish() {
  std::vector<std::string> lines;
  if (!m_file) return lines;
  std::fflush(stderr);
  dup2(m_savedStderr, STDERR_FILENO);
  close(m_savedStderr);
  std::rewind(m_file);
  std::string line;
  for (int c; (c = std::fgetc(m_file)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  // The last line may lack its newline.
  if (!line.empty()) lines.push_back(line);
  std::fclose(m_file);
  m_file = nullptr;
  return lines;
}

}  // namespace sb
