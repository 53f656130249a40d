/*
 * Forks a child, waits on a pipe for its first byte, lets it work for the delay and then kills and
 * reaps it.
 */
#include "support/killed_child.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace testing_support {

KilledChild KillAfterStart(const std::function<void(int startedFd)>& child, std::chrono::microseconds delay) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(fds[0]);
    child(fds[1]);
  }
  // With the parent's copy closed, a child that dies early ends the pipe: poll returns and read
  // gives 0.
  close(fds[1]);
  pollfd waitFor{fds[0], POLLIN, 0};
  char byte = 0;
  KilledChild result;
  // The bound only keeps a broken child from hanging the test.
  result.started = poll(&waitFor, 1, 20000) == 1 && read(fds[0], &byte, 1) == 1;
  if (result.started) std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  waitpid(pid, &result.status, 0);
  close(fds[0]);
  return result;
}

}  // namespace testing_support
