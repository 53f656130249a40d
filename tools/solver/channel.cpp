/*
 * Moves text packets between processes over Unix domain socket pairs, with an optional file
 * descriptor riding along as ancillary data. The socket keeps packet boundaries, so one send
 * matches one receive and no length is written in front. Both directions share one size limit.
 * Failed system calls become exceptions, except that a reader finding its peer gone gets an empty
 * result.
 */
#include "solver/channel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace solver {

namespace {
// In bytes, 1048576; the receive buffer has this size, so a larger packet would arrive cut off.
constexpr size_t kLargestMessage = 1 << 20;

// Reads errno, so it must be called straight after the system call that failed.
std::runtime_error Failure(const std::string& what) { return std::runtime_error(what + ": " + std::strerror(errno)); }
}  // namespace

std::pair<int, int> MakeChannel() {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds) != 0) throw Failure("cannot make a socket pair");
  return {fds[0], fds[1]};
}

void SendMessage(int fd, const std::string& text, int passFd) {
  if (text.size() > kLargestMessage) throw std::runtime_error("a message of " + std::to_string(text.size()) + " bytes");
  iovec data{const_cast<char*>(text.data()), text.size()};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  if (passFd >= 0) {
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &passFd, sizeof(int));
  }
  ssize_t sent;
  // MSG_NOSIGNAL turns a vanished reader into an error; without it SIGPIPE would end the process.
  do sent = sendmsg(fd, &message, MSG_NOSIGNAL);
  while (sent < 0 && errno == EINTR);
  if (sent != static_cast<ssize_t>(text.size())) throw Failure("cannot send to a solver process");
}

std::optional<std::string> ReceiveMessage(int fd, int* passedFd) {
  const std::unique_ptr<char[]> buffer(new char[kLargestMessage]);
  iovec data{buffer.get(), kLargestMessage};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  ssize_t got;
  do got = recvmsg(fd, &message, 0);
  while (got < 0 && errno == EINTR);
  if (passedFd) *passedFd = -1;
  for (cmsghdr* h = CMSG_FIRSTHDR(&message); h; h = CMSG_NXTHDR(&message, h)) {
    if (h->cmsg_level != SOL_SOCKET || h->cmsg_type != SCM_RIGHTS) continue;
    int carried;
    std::memcpy(&carried, CMSG_DATA(h), sizeof(int));
    // The kernel has already opened the descriptor in this process, so one nobody asked for must
    // be closed or it leaks.
    if (passedFd)
      *passedFd = carried;
    else
      close(carried);
  }
  // A reset connection counts as a closed one and gives an empty result.
  if (got < 0 && errno != ECONNRESET) throw Failure("cannot read from a solver process");
  if (got <= 0) return std::nullopt;
  if (message.msg_flags & MSG_TRUNC) throw std::runtime_error("a message larger than 1 MiB");
  return std::string(buffer.get(), static_cast<size_t>(got));
}

}  // namespace solver
