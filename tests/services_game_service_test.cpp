// GPS_manager on the local game service: sign-in gating across runs, the records, and the
// achievements and leaderboard screens opened from the services test scene.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/sdk/game_service_records.h"
#include "platform/sdk/local_game_service.h"
#include "platform/sdk/sdk_services.h"
#include "platform/sdk/sdk_setup.h"
#include "platform/sdk/utc_time.h"
#include "platform/ui/text.h"
#include "services/gpgs_ids.h"
#include "services/gps_manager.h"
#include "services_fixture.h"
#include "support/test_engine.h"

namespace {

using testing_support::ServicesRun;
namespace ids = game::GPGSIds;

constexpr const char* kLevel5Id = "sb-achievement-level-5";
constexpr const char* kLeaderboardId = "sb-leaderboard-levels-completed";

const sb::GameServiceRecords& Records(ServicesRun& run) {
  return static_cast<sb::LocalGameService&>(run->Get<sb::SdkServices>().gameService()).Records();
}

// A press of the canvas object at `path`, as a finger would make it.
void Tap(ServicesRun& run, const std::string& path) {
  run.Touch(path);
  run.Frames(3);
}

std::string TextAt(ServicesRun& run, const std::string& path) {
  sb::GameObject* object = run->world().Find(path);
  return object ? object->GetComponent<sb::Text>()->text : "(no " + path + ")";
}

TEST(GameService, NothingIsReportedOrShownUntilSignInSucceedsAndALaterRunReportsAgain) {
  auto data = testing_support::FreshTempDir("game-service");
  {
    ServicesRun run(R"({"signIn": "failure"})", data);
    run.LoadScene("ServicesTest");
    run.Frames(2);
    EXPECT_FALSE(run.Gps().IsSuccessAuthenticate());
    run.Gps().getTheAchiv(ids::achievement_level_5_completed);
    run.Gps().SetScore(5, ids::leaderboard_levels_completed);
    run.Gps().ShowAchievement();
    run.Gps().ShowLeaderboard();
    run.Frames(2);
    EXPECT_FALSE(run->Held()) << "a screen opened without a player";
    EXPECT_FALSE(Records(run).FindAchievement(kLevel5Id));
    EXPECT_FALSE(Records(run).FindScore(kLeaderboardId));
    for (const std::string& line : run->log().Captured())
      EXPECT_EQ(line.find("game service: cannot"), std::string::npos) << "asked of the service signed out: " << line;
  }
  ServicesRun run("{}", data);
  run.LoadScene("ServicesTest");
  run.Frames(2);
  ASSERT_TRUE(run.Gps().IsSuccessAuthenticate());
  run.Gps().getTheAchiv(ids::achievement_level_5_completed);
  for (int level : {5, 6}) run.Gps().SetScore(level, ids::leaderboard_levels_completed);
  auto unlocked = Records(run).FindAchievement(kLevel5Id);
  ASSERT_TRUE(unlocked);
  EXPECT_EQ(unlocked->percent, 100);
  EXPECT_EQ(unlocked->unlockedAt.substr(0, 10), sb::UtcTimeText().substr(0, 10));
  EXPECT_EQ(Records(run).FindScore(kLeaderboardId)->best, 6);
  std::filesystem::remove_all(data);
}

TEST(GameServiceRecords, KeepTheBestScoreWhole64BitsAndTheFirstUnlockTime) {
  auto dir = testing_support::FreshTempDir("records");
  sb::Log log;
  log.SetEcho(false);
  const int64_t big = (int64_t{1} << 62) + 1;  // no double holds this exactly
  {
    sb::GameServiceRecords records(dir / "game_service.db", log);
    for (int64_t score : {int64_t{12}, big, int64_t{40}}) EXPECT_TRUE(records.ReportScore("board", score));
    EXPECT_TRUE(records.ReportProgress("ach", 40));
    EXPECT_EQ(records.FindAchievement("ach")->unlockedAt, "");
    EXPECT_TRUE(records.ReportProgress("ach", 100));
  }
  sb::GameServiceRecords reopened(dir / "game_service.db", log);
  EXPECT_EQ(reopened.FindScore("board")->best, big);
  const std::string firstUnlock = reopened.FindAchievement("ach")->unlockedAt;
  EXPECT_FALSE(firstUnlock.empty());
  EXPECT_TRUE(reopened.ReportProgress("ach", 50));
  EXPECT_EQ(reopened.FindAchievement("ach")->percent, 100) << "progress only rises";
  EXPECT_EQ(reopened.FindAchievement("ach")->unlockedAt, firstUnlock);
  std::filesystem::remove_all(dir);
}

TEST(GameServiceRecords, AnUnreadableFileIsMovedAsideAndFreshRecordsStart) {
  auto dir = testing_support::FreshTempDir("records-bad");
  std::ofstream(dir / "game_service.db") << "not a database, just text that is long enough to be a header";
  sb::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  sb::GameServiceRecords records(dir / "game_service.db", log);
  EXPECT_TRUE(records.ReportScore("board", 3));
  EXPECT_TRUE(std::filesystem::exists(dir / "game_service.db.unreadable"));
  ASSERT_FALSE(log.Captured().empty());
  EXPECT_NE(log.Captured().back().find("moved it to"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(GameServiceScreens, TheTestSceneOpensTheAchievementsAndTheLeaderboard) {
  ServicesRun run;
  run.LoadScene("ServicesTest");
  run.Frames(2);
  Tap(run, "Canvas/Panel/Unlock");
  Tap(run, "Canvas/Panel/Achievements");
  ASSERT_TRUE(run->Held());
  EXPECT_EQ(TextAt(run, "ServiceScreen/Panel/Title"), "Achievements");
  EXPECT_EQ(TextAt(run, "ServiceScreen/Panel/Subtitle"), "Unlocked 1 of 5");
  EXPECT_EQ(TextAt(run, "ServiceScreen/Panel/Rows/Row0/Name"), "Level 5 completed");
  EXPECT_EQ(TextAt(run, "ServiceScreen/Panel/Rows/Row0/Detail"), "Unlocked " + sb::DisplayDate(sb::UtcTimeText()));
  EXPECT_EQ(TextAt(run, "ServiceScreen/Panel/Rows/Row4/Name"), "Level 28 completed");
  EXPECT_EQ(TextAt(run, "ServiceScreen/Panel/Rows/Row4/Detail"), "Locked");
  Tap(run, "ServiceScreen/Panel/Back");
  EXPECT_FALSE(run->Held());
  run.Frames(1);
  EXPECT_EQ(run->world().Find("ServiceScreen"), nullptr);

  Tap(run, "Canvas/Panel/Score");
  Tap(run, "Canvas/Panel/Score");
  Tap(run, "Canvas/Panel/Leaderboard");
  ASSERT_TRUE(run->Held());
  EXPECT_EQ(TextAt(run, "ServiceScreen/Panel/Title"), "Levels completed");
  EXPECT_EQ(TextAt(run, "ServiceScreen/Panel/Rows/Row0/Name"), "#1  You: 2");
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_ESCAPE;
  run->Get<sb::Input>().HandleEvent(back);
  run.Frames(1);
  EXPECT_FALSE(run->Held()) << "the back key closes the screen";
}

}  // namespace
