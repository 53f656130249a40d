#pragma once
// Analytics kept on this machine: each event becomes one JSON line {"name", "time" (UTC),
// "run" (an id of this run)} appended to a file in the data folder. Events wait in memory
// and are written in batches: every few seconds of real time, on Flush (the game ending,
// the app going to the background) and when the provider ends. A kill loses at most the
// batch in memory; a line torn by a kill is cut off before the next run appends. The file is
// capped: past its size it becomes "<name>.1<ext>" (the one before is dropped), so the newest
// events are kept and the two files never hold much more than twice the cap.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/analytics.h"

namespace sb {

class Log;
class SdkServices;

class LocalAnalytics : public Analytics {
 public:
  static constexpr double kBatchSeconds = 5;
  static constexpr uintmax_t kMaxFileBytes = 4 << 20;

  LocalAnalytics(SdkServices& services, std::filesystem::path file, Log& log, uintmax_t maxFileBytes = kMaxFileBytes);
  ~LocalAnalytics() override;

  void CustomEvent(const std::string& name) override;
  void Flush() override;
  const std::string& RunId() const { return m_runId; }

 private:
  void Tick(double realDelta);
  // Cuts a line torn by an earlier kill, so that this run's lines start on a line of their own.
  // Reads only the file's tail.
  void CutTornTail();
  // Makes room for the batch: a file that would pass the cap becomes the rotated one.
  void RotateIfFull();

  SdkServices& m_services;
  std::filesystem::path m_file;
  Log& m_log;
  uintmax_t m_maxFileBytes;
  std::string m_runId;
  std::string m_batch;
  double m_sinceFlush = 0;
  bool m_tailChecked = false;
};

// Where a full analytics file goes: "analytics.jsonl" becomes "analytics.1.jsonl".
std::filesystem::path RotatedAnalyticsFile(const std::filesystem::path& file);

struct AnalyticsLines {
  std::vector<nlohmann::json> events;  // in order
  int skipped = 0;                     // lines that are not events: torn, spoilt, not JSON
};

// The events of an analytics file, read line by line; a missing file holds none.
AnalyticsLines ReadAnalyticsFile(const std::filesystem::path& file);

}  // namespace sb
