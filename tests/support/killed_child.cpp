/*
 * Forks a child, waits for proof that it is at work, sleeps for the given delay and kills it. The
 * proof is a byte over a pipe, and one variant then also waits until inotify reports a matching
 * file. Both entry points end by killing and reaping the child, even when it never reported, so it
 * does not outlive the test.
 */
#include "support/killed_child.h"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

// The bound only keeps a broken child from hanging the test.
constexpr int kWaitMs = 20000;

struct Child {
  pid_t pid = -1;
  int startedFd = -1;
};

Child Fork(const std::function<void(int startedFd)>& child) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(fds[0]);
    child(fds[1]);
  }
  // The parent drops its own write end. If the child dies before writing, the last writer is gone,
  // and the read returns 0 at once instead of waiting out the bound.
  close(fds[1]);
  return {pid, fds[0]};
}

bool WaitForByte(int fd) {
  pollfd waitFor{fd, POLLIN, 0};
  char byte = 0;
  return poll(&waitFor, 1, kWaitMs) == 1 && read(fd, &byte, 1) == 1;
}

// True once an event names a file starting with `prefix`.
bool WaitForChange(int watchFd, const std::string& prefix) {
  // Events are read in place through a cast, so the buffer needs the alignment of inotify_event.
  alignas(inotify_event) char buffer[4096];
  pollfd waitFor{watchFd, POLLIN, 0};
  while (poll(&waitFor, 1, kWaitMs) == 1) {
    const ssize_t n = read(watchFd, buffer, sizeof buffer);
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && std::string(event->name).rfind(prefix, 0) == 0) return true;
      // One read can return several events, each a fixed header followed by `len` bytes of name,
      // so the next begins after both.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return false;
}

KilledChild Kill(const Child& child, bool started) {
  KilledChild result;
  result.started = started;
  kill(child.pid, SIGKILL);
  waitpid(child.pid, &result.status, 0);
  close(child.startedFd);
  return result;
}

}  // namespace

KilledChild KillAfterStart(const std::function<void(int startedFd)>& child, std::chrono::microseconds delay) {
  const Child forked = Fork(child);
  const bool started = WaitForByte(forked.startedFd);
  if (started) std::this_thread::sleep_for(delay);
  return Kill(forked, started);
}

KilledChild KillAfterFirstChange(const std::function<void(int startedFd)>& child, const std::filesystem::path& folder,
                                 const std::string& prefix, std::chrono::microseconds delay) {
  const Child forked = Fork(child);
  bool started = WaitForByte(forked.startedFd);
  const int watchFd = inotify_init1(IN_CLOEXEC);
  started = started && watchFd >= 0 &&
            inotify_add_watch(watchFd, folder.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_DELETE) >= 0 &&
            WaitForChange(watchFd, prefix);
  if (watchFd >= 0) close(watchFd);
  if (started) std::this_thread::sleep_for(delay);
  return Kill(forked, started);
}

}  // namespace testing_support
