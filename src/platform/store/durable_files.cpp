/*
 * Low-level POSIX helpers that write a whole buffer and sync a folder's entries to disk.
 */
#include "platform/store/durable_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace sb {

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A write may take fewer bytes than asked: if 4 of 10 go, the next starts at 4.
    done += static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace sb
