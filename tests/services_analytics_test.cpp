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
#include "platform/scene/singleton.h"
#include "services/game_analytics.h"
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
  for (auto& event : sb::ReadAnalyticsFile(file)) names.push_back(event["name"]);
  return names;
}

TEST(Analytics, EachEventReachesTheFileOnceInOrderAcrossAQuitWithItsRun) {
  auto data = testing_support::FreshTempDir("analytics");
  const fs::path file = data / sb::kAnalyticsFile;
  // Each pass is one run on the same folder, and the end of the pass destroys it, which plays the
  // quit. One frame is far too short for a timed batch, so the events reach the file through that
  // quit.
  for (auto events : {std::vector{game_analytics::EventName::Lv1, game_analytics::EventName::Death},
                      std::vector{game_analytics::EventName::Lv28}}) {
    ServicesRun run("{}", data);
    for (auto name : events) sb::Singleton<game_analytics>(run.engine())->CustomEvent(name);
    run.Frames(1);
    EXPECT_EQ(run.lines.size(), events.size()) << "one trace line per event";
  }
  EXPECT_EQ(NamesIn(file), (Names{"Lv1", "Death", "Lv28"}));
  auto events = sb::ReadAnalyticsFile(file);
  EXPECT_EQ(events[0]["run"], events[1]["run"]);
  EXPECT_NE(events[1]["run"], events[2]["run"]);
  // Only the length of the time text is compared, since its value changes with every run.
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
  // The count is taken after the torn line was added, so it covers just the events that can be
  // read.
  const size_t before = sb::ReadAnalyticsFile(file).size();
  EXPECT_GE(before, 200u);
  {
    // The inner scope destroys the run, and so writes its event, before the file is read again.
    ServicesRun run("{}", data);
    sb::Singleton<game_analytics>(run.engine())->CustomEvent(game_analytics::EventName::Lv10);
  }
  Names names = NamesIn(file);
  // If the new event were appended straight after the torn text, both would form one unreadable
  // line and the count would stay at its old value.
  ASSERT_EQ(names.size(), before + 1) << "the torn line was joined to the next run's";
  EXPECT_EQ(names.back(), "Lv10");
  fs::remove_all(data);
}

}  // namespace
