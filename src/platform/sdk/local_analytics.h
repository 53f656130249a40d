#pragma once
// Analytics kept on this machine: each event becomes one JSON line {"name", "time" (UTC),
// "run" (an id of this run)} appended to a file in the data folder. Events wait in memory
// and are written in batches: every few seconds of real time, on Flush (the game ending,
// the app going to the background) and when the provider ends. A kill loses at most the
// batch in memory; a line torn by a kill is cut off before the next run appends.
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

  LocalAnalytics(SdkServices& services, std::filesystem::path file, Log& log);
  ~LocalAnalytics() override;

  void CustomEvent(const std::string& name) override;
  void Flush() override;
  const std::string& RunId() const { return m_runId; }

 private:
  void Tick(double realDelta);
  // Cuts a line torn by an earlier kill, so that this run's lines start on a line of their own.
  void CutTornTail();

  SdkServices& m_services;
  std::filesystem::path m_file;
  Log& m_log;
  std::string m_runId;
  std::string m_batch;
  double m_sinceFlush = 0;
  bool m_tailChecked = false;
};

// The events of an analytics file in order; a torn last line is skipped. Throws
// std::runtime_error naming the file when a whole line is not an event.
std::vector<nlohmann::json> ReadAnalyticsFile(const std::filesystem::path& file);

}  // namespace sb
