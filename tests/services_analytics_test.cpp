// game_analytics on the local analytics: every event once, in order, across a quit; batches
// written every few seconds; a kill in the middle of a write leaves a readable file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>

#include "platform/core/log.h"
#include "platform/sdk/local_analytics.h"
#include "platform/sdk/sdk_services.h"
#include "platform/sdk/sdk_setup.h"
#include "platform/engine/singleton.h"
#include "game/services/game_analytics.h"
#include "services_fixture.h"
#include "support/killed_child.h"
#include "support/test_engine.h"

namespace {

using game::game_analytics;
using testing_support::ServicesRun;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

Names NamesIn(const fs::path& file) {
  Names names;
  for (auto& event : sb::ReadAnalyticsFile(file).events) names.push_back(event["name"]);
  return names;
}

TEST(Analytics, EachEventReachesTheFileOnceInOrderAcrossAQuitWithItsRun) {
  auto data = testing_support::FreshTempDir("analytics");
  const fs::path file = data / sb::kAnalyticsFile;
  for (auto events : {std::vector{game_analytics::EventName::Lv1, game_analytics::EventName::Death},
                      std::vector{game_analytics::EventName::Lv28}}) {
    ServicesRun run("{}", data);
    for (auto name : events) sb::Singleton<game_analytics>(run.engine())->CustomEvent(name);
    run.Frames(1);
    EXPECT_EQ(run.lines.size(), events.size()) << "one trace line per event";
  }
  EXPECT_EQ(NamesIn(file), (Names{"Lv1", "Death", "Lv28"}));
  auto events = sb::ReadAnalyticsFile(file).events;
  EXPECT_EQ(events[0]["run"], events[1]["run"]);
  EXPECT_NE(events[1]["run"], events[2]["run"]);
  EXPECT_EQ(events[0]["time"].get<std::string>().size(), std::string("2026-12-24T07:30:01.123Z").size());
  fs::remove_all(data);
}

TEST(Analytics, ABatchIsWrittenWithinAFewSecondsWithoutWaitingForTheQuit) {
  ServicesRun run;
  const fs::path file = run.DataFolder() / sb::kAnalyticsFile;
  sb::Singleton<game_analytics>(run.engine())->CustomEvent("Lv5");
  run.Seconds(1);
  EXPECT_FALSE(fs::exists(file)) << "written one by one";
  // With the second already passed, this goes beyond one batch interval while the run is still
  // alive, so the write cannot come from a quit.
  run.Seconds(sb::LocalAnalytics::kBatchSeconds);
  EXPECT_EQ(NamesIn(file), Names{"Lv5"});
}

// Sends events and flushes them as fast as it can, telling the parent after the first batch.
[[noreturn]] void RunBatchWriter(const fs::path& file, int ready) {
  sb::Engine engine(SLINGBOUND_ASSETS);
  engine.log().SetEcho(false);
  sb::SdkServices services(engine, {});
  sb::LocalAnalytics analytics(services, file, engine.log());
  // The loop has no exit; the process ends only when the parent kills it.
  for (long batch = 0;; ++batch) {
    for (int i = 0; i < 200; ++i) analytics.CustomEvent("Death");
    analytics.Flush();
    // The byte goes out after the first flush, so a parent that has received it can count on 200
    // written events. The odd cast discards the result of write without a compiler warning.
    if (batch == 0) (void)!write(ready, "r", 1);
  }
}

TEST(Analytics, AKillDuringAWriteLeavesAFileThatReadsAndTheNextRunAppendsCleanly) {
  auto data = testing_support::FreshTempDir("analytics-kill");
  const fs::path file = data / sb::kAnalyticsFile;
  const testing_support::KilledChild writer = testing_support::KillAfterStart(
      [&](int startedFd) { RunBatchWriter(file, startedFd); }, std::chrono::milliseconds(30));
  ASSERT_TRUE(writer.started);
  // Most kills land inside a write; this one surely tears a line.
  { std::ofstream(file, std::ios::app) << R"({"name":"De)"; }
  const size_t before = sb::ReadAnalyticsFile(file).events.size();
  EXPECT_GE(before, 200u);
  {
    ServicesRun run("{}", data);
    sb::Singleton<game_analytics>(run.engine())->CustomEvent(game_analytics::EventName::Lv10);
  }
  Names names = NamesIn(file);
  ASSERT_EQ(names.size(), before + 1) << "the torn line was joined to the next run's";
  EXPECT_EQ(names.back(), "Lv10");
  fs::remove_all(data);
}

std::string EventLine(const std::string& name) {
  return nlohmann::json{{"name", name}, {"time", "2026-12-24T07:30:01.123Z"}, {"run", "0123456789abcdef"}}.dump() + "\n";
}

// Each name the number after its letter ("E17" is 17).
std::vector<int> Numbers(const Names& names) {
  std::vector<int> numbers;
  for (const std::string& name : names) numbers.push_back(std::stoi(name.substr(1)));
  return numbers;
}

// A provider with a small cap of its own, outside any game.
struct CappedAnalytics {
  static constexpr uintmax_t kCap = 4096;
  CappedAnalytics() {
    engine.log().SetEcho(false);
    engine.log().SetCapture(true);
  }
  sb::Engine engine{SLINGBOUND_ASSETS};
  sb::SdkServices services{engine, {}};
};

// The file never grows past its cap: a full one becomes analytics.1.jsonl, and the two hold
// the newest events, in order, none missing between them.
TEST(Analytics, AFullFileIsRotatedAndTheNewestEventsAreKept) {
  auto data = testing_support::FreshTempDir("analytics-cap");
  const fs::path file = data / sb::kAnalyticsFile;
  CappedAnalytics capped;
  {
    sb::LocalAnalytics analytics(capped.services, file, capped.engine.log(), CappedAnalytics::kCap);
    for (int batch = 0; batch < 40; ++batch) {
      for (int i = 0; i < 5; ++i) analytics.CustomEvent("E" + std::to_string(batch * 5 + i));
      analytics.Flush();
      EXPECT_LE(fs::file_size(file), CappedAnalytics::kCap) << "batch " << batch;
    }
  }
  const fs::path rotated = sb::RotatedAnalyticsFile(file);
  EXPECT_EQ(rotated.filename(), "analytics.1.jsonl");
  EXPECT_LE(fs::file_size(rotated), CappedAnalytics::kCap);
  Names names = NamesIn(rotated);
  for (const std::string& name : NamesIn(file)) names.push_back(name);
  const std::vector<int> numbers = Numbers(names);
  ASSERT_GE(numbers.size(), CappedAnalytics::kCap / EventLine("E100").size());
  EXPECT_EQ(numbers.back(), 199);
  for (size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1) << "at " << i;
  fs::remove_all(data);
}

// A file far past the cap (left by a build without one) is not read whole: its torn tail is
// cut, it is rotated, and the rotated file keeps only its newest whole lines.
TEST(Analytics, AFileFarPastTheCapKeepsItsNewestLines) {
  auto data = testing_support::FreshTempDir("analytics-huge");
  const fs::path file = data / sb::kAnalyticsFile;
  {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 3000; ++i) out << EventLine("E" + std::to_string(i));
    out << R"({"name":"E30)";
  }
  CappedAnalytics capped;
  {
    sb::LocalAnalytics analytics(capped.services, file, capped.engine.log(), CappedAnalytics::kCap);
    analytics.CustomEvent("Lv1");
  }
  EXPECT_EQ(NamesIn(file), Names{"Lv1"});
  const fs::path rotated = sb::RotatedAnalyticsFile(file);
  EXPECT_LE(fs::file_size(rotated), CappedAnalytics::kCap);
  const sb::AnalyticsLines kept = sb::ReadAnalyticsFile(rotated);
  EXPECT_EQ(kept.skipped, 0) << "whole lines only";
  ASSERT_FALSE(kept.events.empty());
  EXPECT_EQ(kept.events.back()["name"], "E2999");
  fs::remove_all(data);
}

// Lines spoilt in the middle of the file do not hide the events after them.
TEST(Analytics, AReaderSkipsLinesThatAreNotEventsAndCountsThem) {
  auto data = testing_support::FreshTempDir("analytics-spoilt");
  const fs::path file = data / sb::kAnalyticsFile;
  std::ofstream(file, std::ios::binary) << EventLine("Lv1") << "garbage\n"
                                        << std::string(100000, '[') << "\n"
                                        << R"({"run": "no name"})" << "\n"
                                        << EventLine("Death") << R"({"name": "De)";
  const sb::AnalyticsLines read = sb::ReadAnalyticsFile(file);
  EXPECT_EQ(read.skipped, 4);
  EXPECT_EQ(NamesIn(file), (Names{"Lv1", "Death"}));
  fs::remove_all(data);
}

}  // namespace
