#include "platform/sdk/local_analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include "platform/core/log.h"
#include "platform/scene/json_text.h"
#include "platform/sdk/sdk_services.h"
#include "platform/sdk/utc_time.h"
#include "platform/store/durable_files.h"

namespace sb {

namespace fs = std::filesystem;

namespace {
constexpr size_t kTailChunk = 4096;

// Two draws of the random device seed the generator, whose first 64-bit value is printed as 16 hex
// digits with leading zeros. The seventeenth character is the terminator.
std::string NewRunId() {
  std::random_device device;
  std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device());
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits()));
  return text;
}

// Where the lines after the last newline begin, read back from the end a chunk at a time.
off_t EndOfLastLine(int fd, off_t size) {
  char chunk[kTailChunk];
  for (off_t end = size; end > 0;) {
    const off_t start = std::max<off_t>(0, end - static_cast<off_t>(kTailChunk));
    const ssize_t n = ::pread(fd, chunk, static_cast<size_t>(end - start), start);
    if (n <= 0) return size;  // unreadable: leave the file as it is
    for (ssize_t i = n - 1; i >= 0; --i)
      if (chunk[i] == '\n') return start + i + 1;
    end = start;
  }
  return 0;
}

// The newest lines of the file that fit in `bytes`, whole lines only.
std::string NewestLines(const fs::path& file, uintmax_t bytes) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(0, std::ios::end);
  const auto size = static_cast<uintmax_t>(in.tellg());
  const uintmax_t from = size > bytes ? size - bytes - 1 : 0;  // the byte before, to see a line start
  in.seekg(static_cast<std::streamoff>(from));
  std::string tail(static_cast<size_t>(size - from), '\0');
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  if (from == 0) return tail;
  const size_t newline = tail.find('\n');
  return newline == std::string::npos ? std::string() : tail.substr(newline + 1);
}

// Replaces the file by `bytes` in one rename: a kill leaves the old file or the new one.
bool ReplaceFile(const fs::path& file, const std::string& bytes) {
  const fs::path fresh = file.string() + ".new";
  int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool done = fd >= 0 && WriteAll(fd, bytes) && ::fdatasync(fd) == 0;
  if (fd >= 0) ::close(fd);
  std::error_code ec;
  if (done) fs::rename(fresh, file, ec);
  if (!done || ec) {
    fs::remove(fresh, ec);
    return false;
  }
  SyncFolder(file.parent_path());
  return true;
}
}  // namespace

LocalAnalytics::LocalAnalytics(SdkServices& services, fs::path file, Log& log, uintmax_t maxFileBytes)
    : m_services(services), m_file(std::move(file)), m_log(log), m_maxFileBytes(maxFileBytes), m_runId(NewRunId()) {
  services.AddTicker([this](double realDelta) { Tick(realDelta); });
}

LocalAnalytics::~LocalAnalytics() { Flush(); }

void LocalAnalytics::CustomEvent(const std::string& name) {
  m_services.Trace({{"analytics", name}});
  // Without an indent, dump puts no line breaks in its output and escapes those in the name, so
  // one event stays one line.
  m_batch += nlohmann::json{{"name", name}, {"time", UtcTimeText()}, {"run", m_runId}}.dump() + "\n";
}

void LocalAnalytics::Tick(double realDelta) {
  m_sinceFlush += realDelta;
  if (m_sinceFlush >= kBatchSeconds) Flush();
}

void LocalAnalytics::Flush() {
  m_sinceFlush = 0;
  if (m_batch.empty()) return;
  CutTornTail();
  RotateIfFull();
  int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool written = fd >= 0 && WriteAll(fd, m_batch) && ::fdatasync(fd) == 0;
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!written) {
    // Kept for the next flush; the service never holds the game up.
    m_log.Error("analytics: cannot write " + m_file.string() + ": " + std::strerror(error));
    return;
  }
  m_batch.clear();
}

void LocalAnalytics::CutTornTail() {
  if (m_tailChecked) return;
  m_tailChecked = true;
  int fd = ::open(m_file.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  const off_t keep = size > 0 ? EndOfLastLine(fd, size) : size;
  const bool cut = keep < size && ::ftruncate(fd, keep) == 0;
  ::close(fd);
  if (cut) m_log.Line("analytics: cut a line torn by an earlier run from " + m_file.string());
}

void LocalAnalytics::RotateIfFull() {
  std::error_code ec;
  const uintmax_t size = fs::file_size(m_file, ec);
  if (ec || size == 0 || size + m_batch.size() <= m_maxFileBytes) return;
  const fs::path rotated = RotatedAnalyticsFile(m_file);
  fs::rename(m_file, rotated, ec);
  if (ec) {
    m_log.Error("analytics: cannot move the full " + m_file.string() + " to " + rotated.string() + ": " + ec.message());
    return;
  }
  SyncFolder(m_file.parent_path());
  // Only a file from before the cap, or one written by another program, is larger.
  if (size > m_maxFileBytes && !ReplaceFile(rotated, NewestLines(rotated, m_maxFileBytes)))
    m_log.Error("analytics: cannot cut " + rotated.string() + " to its newest events");
  m_log.Line("analytics: " + m_file.string() + " is full; its events are now in " + rotated.string());
}

fs::path RotatedAnalyticsFile(const fs::path& file) {
  return file.parent_path() / (file.stem().string() + ".1" + file.extension().string());
}

AnalyticsLines ReadAnalyticsFile(const fs::path& file) {
  AnalyticsLines read;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    const bool torn = in.eof();  // no newline after it: a kill stopped its write
    nlohmann::json event;
    try {
      event = ParseJsonText(line, file.string());
    } catch (const DataError&) {
    }
    if (torn || !event.is_object() || !event.contains("name") || !event["name"].is_string()) {
      ++read.skipped;
      continue;
    }
    read.events.push_back(std::move(event));
  }
  return read;
}

}  // namespace sb
