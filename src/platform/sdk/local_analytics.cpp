/*
 * Collects events as JSON lines in m_batch and appends them to a file in one go. CustomEvent only
 * adds to memory; the services' ticker, a direct Flush or the destructor does the writing. Before
 * its first write a run trims an unfinished last line, and ReadAnalyticsFile likewise ignores such
 * a line when it reads the events back.
 */
#include "platform/sdk/local_analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>

#include "platform/core/log.h"
#include "platform/sdk/sdk_services.h"
#include "platform/sdk/utc_time.h"

namespace sb {

namespace fs = std::filesystem;

namespace {
// Two draws of the random device seed the generator, whose first 64-bit value is printed as 16 hex
// digits with leading zeros. The seventeenth character is the terminator.
std::string NewRunId() {
  std::random_device device;
  std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device());
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits()));
  return text;
}

// A write may take only part of the bytes or be interrupted by a signal, so the loop goes on from
// what was accepted and gives up on other errors.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

LocalAnalytics::LocalAnalytics(SdkServices& services, fs::path file, Log& log)
    : m_services(services), m_file(std::move(file)), m_log(log), m_runId(NewRunId()) {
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
  // Reset even when the write then fails, so the ticker tries again after another full interval
  // and not on each frame.
  m_sinceFlush = 0;
  if (m_batch.empty()) return;
  CutTornTail();
  int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool written = fd >= 0 && WriteAll(fd, m_batch) && ::fdatasync(fd) == 0;
  // Saved before close, which may overwrite errno.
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
  // One check per run is enough: it has to come before this run's first append, and an absent or
  // empty file needs no cut.
  m_tailChecked = true;
  std::error_code ec;
  const auto size = fs::file_size(m_file, ec);
  if (ec || size == 0) return;
  std::ifstream in(m_file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.back() == '\n') return;
  // Keeps everything up to and including the last newline: "ab\ncd" is cut to 3 bytes, and a file
  // with no newline to 0.
  const size_t keep = bytes.find_last_of('\n') == std::string::npos ? 0 : bytes.find_last_of('\n') + 1;
  fs::resize_file(m_file, keep, ec);
  m_log.Line("analytics: cut a line torn by an earlier run from " + m_file.string());
}

std::vector<nlohmann::json> ReadAnalyticsFile(const fs::path& file) {
  std::vector<nlohmann::json> events;
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t start = 0;
  for (int line = 1; start < bytes.size(); ++line) {
    const size_t end = bytes.find('\n', start);
    if (end == std::string::npos) break;  // torn by a kill: never finished
    // Parsing with exceptions off yields a discarded value for bad JSON, so the error thrown below
    // can name the file and the line, counted from 1.
    nlohmann::json event = nlohmann::json::parse(bytes.substr(start, end - start), nullptr, false);
    if (event.is_discarded() || !event.is_object() || !event.contains("name"))
      throw std::runtime_error(file.string() + ": line " + std::to_string(line) + " is not an analytics event");
    events.push_back(std::move(event));
    start = end + 1;
  }
  return events;
}

}  // namespace sb
