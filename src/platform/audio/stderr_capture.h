#pragma once
// Holds what libraries write on the process's standard error while it lives. Opening a sound
// device with none present makes ALSA and OpenAL print a page of errors; the game says it once in
// its own words, and the libraries' lines belong in the debug log rather than on the terminal.
#include <cstdio>
#include <string>
#include <vector>

namespace sb {

class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Gives standard error back and returns the lines written since the capture began.
  std::vector<std::string> Finish();

 private:
  std::FILE* m_file = nullptr;
  int m_savedStderr = -1;
};

}  // namespace sb
