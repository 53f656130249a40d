#pragma once
// Crash safety by test: a child process killed with SIGKILL a while after it reports that it
// has started its work, so that the kill lands in the middle of that work.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

struct KilledChild {
  bool started = false;  // the child wrote its byte before the 20 s bound
  int status = 0;        // as waitpid reports it
};

// `child` runs in the forked process with the pipe's write end; it writes one byte there once it
// has begun and never returns. The kill follows `delay` after that byte.
KilledChild KillAfterStart(const std::function<void(int startedFd)>& child, std::chrono::microseconds delay);

// As KillAfterStart, but the delay runs from the first change, after that byte, of a file in
// `folder` whose name starts with `prefix` (a store's commit begins with its journal), so that
// the kill lands inside a write however long the child took to come to it. `started` is false
// when no such change came within 20 s.
KilledChild KillAfterFirstChange(const std::function<void(int startedFd)>& child, const std::filesystem::path& folder,
                                 const std::string& prefix, std::chrono::microseconds delay);

}  // namespace testing_support
