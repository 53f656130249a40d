// GPS_manager on the local game service: sign-in gating across runs, the records, and the
// achievements and leaderboard screens opened from the services test scene.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <fstream>
#include <functional>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/sdk/game_service_records.h"
#include "platform/sdk/local_game_service.h"
#include "platform/sdk/sdk_services.h"
#include "platform/sdk/sdk_setup.h"
#include "platform/sdk/utc_time.h"
#include "platform/ui/text.h"
#include "game/services/gpgs_ids.h"
#include "game/services/gps_manager.h"
#include "services_fixture.h"
#include "store_fixture.h"
#include "support/test_engine.h"

namespace {

using testing_support::ServicesRun;
namespace ids = game::GPGSIds;

// The ids the records are kept under. The tests hand GPS_manager the keys of GPGSIds instead, so a
// record found by these shows that the key was translated on the way.
constexpr const char* kLevel5Id = "sb-achievement-level-5";
constexpr const char* kLeaderboardId = "sb-leaderboard-levels-completed";

// The cast is unchecked and holds only while the run uses the local game service. The reference
// points into the engine, so it must not outlive the run.
const sb::GameServiceRecords& Records(ServicesRun& run) {
  return static_cast<sb::LocalGameService&>(run->Get<sb::SdkServices>().gameService()).Records();
}

// A press of the canvas object at `path`, as a finger would make it.
void Tap(ServicesRun& run, const std::string& path) {
  run.Touch(path);
  // One frame for the finger down, one for the finger up, and one more for what the press set off.
  run.Frames(3);
}

std::string TextAt(ServicesRun& run, const std::string& path) {
  sb::GameObject* object = run->world().Find(path);
  // A missing object yields a text naming its path, so the comparison fails readably instead of
  // following a null pointer.
  return object ? object->GetComponent<sb::Text>()->text : "(no " + path + ")";
}

TEST(GameService, NothingIsReportedOrShownUntilSignInSucceedsAndALaterRunReportsAgain) {
  // Both runs share this folder, which makes the second one a later start of the same game.
  auto data = testing_support::FreshTempDir("game-service");
  {
    // The block ends this engine before the next opens the same folder. The folder was handed in,
    // so it survives the run.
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
    // Empty records alone would not show who refused. The absence of this log line shows that the
    // manager held the calls back and did not pass them to a signed-out service.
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
  // The first 10 characters are the date, so the seconds between the unlock and this check do not
  // matter.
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
    // The largest score comes in the middle: 40 must not replace it merely by being later. A
    // report that changes nothing still returns true.
    for (int64_t score : {int64_t{12}, big, int64_t{40}}) EXPECT_TRUE(records.ReportScore("board", score));
    EXPECT_TRUE(records.ReportProgress("ach", 40));
    // Progress short of 100 is recorded without an unlock time.
    EXPECT_EQ(records.FindAchievement("ach")->unlockedAt, "");
    EXPECT_TRUE(records.ReportProgress("ach", 100));
  }
  sb::GameServiceRecords reopened(dir / "game_service.db", log);
  // Read after closing and reopening, so the value has been through the file. A path through
  // double would have rounded it to 2^62.
  EXPECT_EQ(reopened.FindScore("board")->best, big);
  // Kept as a copy to compare with after the lower report below, which must change neither the
  // percent nor this time.
  const std::string firstUnlock = reopened.FindAchievement("ach")->unlockedAt;
  EXPECT_FALSE(firstUnlock.empty());
  EXPECT_TRUE(reopened.ReportProgress("ach", 50));
  EXPECT_EQ(reopened.FindAchievement("ach")->percent, 100) << "progress only rises";
  EXPECT_EQ(reopened.FindAchievement("ach")->unlockedAt, firstUnlock);
  std::filesystem::remove_all(dir);
}

// Enough records to fill pages: 200 unlocked achievements with long ids and 20 best scores,
// written past the class in one transaction.
std::string FullAchievementId(int i) { return "achievement-" + std::to_string(1000 + i) + std::string(48, 'x'); }
// The day runs from 10 to 27 (i = 17 gives 27, i = 18 gives 10 again), so it has two digits and
// exists in the month.
std::string FullUnlockTime(int i) { return "2026-12-" + std::to_string(10 + i % 18) + "T07:30:01.123Z"; }

// The class itself creates the tables, so their layout is the one it expects, and it must be
// closed before the rows are written from outside.
void MakeFullRecords(const std::filesystem::path& file) {
  {
    sb::Log log;
    log.SetEcho(false);
    sb::GameServiceRecords made(file, log);
  }
  // One transaction for all 220 rows; without it SQLite would commit each insert on its own.
  std::string sql = "BEGIN;";
  for (int i = 0; i < 200; ++i)
    sql += "INSERT INTO achievements VALUES('" + FullAchievementId(i) + "', 100, '" + FullUnlockTime(i) + "');";
  for (int i = 0; i < 20; ++i)
    sql += "INSERT INTO scores VALUES('board" + std::to_string(i) + "', " + std::to_string(1000 + i) + ", '" +
           FullUnlockTime(i) + "');";
  store_fixture::RawExec(file.string(), sql + "COMMIT;");
}

// The full records that read back, each checked for its values.
int FullRecordsIn(const sb::GameServiceRecords& records) {
  int found = 0;
  for (int i = 0; i < 200; ++i) {
    auto a = records.FindAchievement(FullAchievementId(i));
    // A lost record is skipped, not failed, since some cases expect losses; one that reads back
    // with wrong values does fail.
    if (!a) continue;
    ++found;
    EXPECT_EQ(a->percent, 100) << i;
    EXPECT_EQ(a->unlockedAt, FullUnlockTime(i)) << i;
  }
  for (int i = 0; i < 20; ++i) {
    auto score = records.FindScore("board" + std::to_string(i));
    if (!score) continue;
    ++found;
    EXPECT_EQ(score->best, 1000 + i) << i;
  }
  return found;
}

// A way to spoil a records file and what should come of it: how many full records survive, and
// words that the single log line must contain.
struct SpoiltRecords {
  const char* name;
  std::function<void(const std::string&)> make;
  int kept;  // of the 220 full records; -1: some but not all, each right
  const char* logged;
};
void PrintTo(const SpoiltRecords& c, std::ostream* os) { *os << c.name; }

const SpoiltRecords kSpoilt[] = {
    {"key index that disagrees with the table",
     [](const std::string& p) {
       MakeFullRecords(p);
       // The index SQLite makes by itself for the table's text primary key. With only its page
       // scribbled over, the rows are still whole in the table, hence all 220 kept.
       const int root = store_fixture::RootPageOf(p, "sqlite_autoindex_achievements_1");
       // Page 1 holds the file header and the schema, so damage there would be a different case. A
       // failed ASSERT leaves only this lambda.
       ASSERT_GT(root, 1);
       store_fixture::DamageFile(p, [root](std::string& b) {
         // Pages count from 1, so page n covers bytes (n - 1) * kPage up to n * kPage.
         store_fixture::Scribble(b, (root - 1) * store_fixture::kPage, root * store_fixture::kPage);
       });
     },
     220, "is damaged"},
    {"header of a newer format, which SQLite opens read-only",
     [](const std::string& p) {
       MakeFullRecords(p);
       // Byte 18 of the header is the format's write version. The rows are untouched, so all 220
       // can be copied out, but the file could take no new reports.
       store_fixture::DamageFile(p, [](std::string& b) { b[18] = 3; });
     },
     220, "is damaged"},
    {"damaged table page",
     [](const std::string& p) {
       MakeFullRecords(p);
       store_fixture::DamageFile(p, [](std::string& b) {
         // This is page 6. Rows on it are lost and rows elsewhere survive, so the case asks for
         // some but not all.
         store_fixture::Scribble(b, 5 * store_fixture::kPage, 6 * store_fixture::kPage);
       });
     },
     -1, "is damaged"},
    {"tables of another layout",
     [](const std::string& p) {
       store_fixture::RawExec(p, "CREATE TABLE achievements (id TEXT PRIMARY KEY, progress REAL);"
                                 "CREATE TABLE scores (leaderboard TEXT PRIMARY KEY, best INTEGER);");
     },
     0, "another layout"},
    {"an extra table",
     [](const std::string& p) {
       // The rows are intact, yet 0 are kept: a table the class does not know makes the whole file
       // another layout, and nothing is copied from it.
       MakeFullRecords(p);
       store_fixture::RawExec(p, "CREATE TABLE friends (name TEXT);");
     },
     0, "another layout"},
    {"not a database",
     [](const std::string& p) {
       std::ofstream(p) << "not a database, just text that is long enough to be a header";
     },
     0, "moved it to"},
};

class GameServiceRecordsSpoilt : public testing::TestWithParam<SpoiltRecords> {};

// A spoilt file is kept aside; what reads correctly goes on in a fresh file that takes reports.
TEST_P(GameServiceRecordsSpoilt, KeepWhatReadsSetTheFileAsideAndRecordAgain) {
  const SpoiltRecords& c = GetParam();
  auto dir = testing_support::FreshTempDir("records-spoilt");
  const std::filesystem::path file = dir / "game_service.db";
  c.make(file.string());
  // Taken after the spoiling and before the class opens the file, because opening it moves it
  // aside.
  const std::string before = store_fixture::ReadBytes(file.string());
  sb::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  {
    // Opening does the rescue, and the reports further down show that the new file can be written
    // to.
    sb::GameServiceRecords records(file, log);
    const int kept = FullRecordsIn(records);
    if (c.kept >= 0) {
      EXPECT_EQ(kept, c.kept);
    } else {
      EXPECT_GT(kept, 0);
      EXPECT_LT(kept, 220);
    }
    EXPECT_TRUE(records.ReportProgress("fresh-achievement", 100));
    EXPECT_TRUE(records.ReportScore("fresh-board", 7));
  }
  EXPECT_EQ(store_fixture::ReadBytes(file.string() + ".unreadable"), before) << "the old file is kept as it was";
  // Exactly one line, so the rescue neither goes unmentioned nor repeats itself for each record.
  // ASSERT guards the indexing below.
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_NE(log.Captured()[0].find(c.logged), std::string::npos) << log.Captured()[0];
  EXPECT_NE(log.Captured()[0].find(file.string() + ".unreadable"), std::string::npos) << log.Captured()[0];
  // The same log is used again, so its count staying at 1 shows that the replacement file needed
  // no rescue.
  sb::GameServiceRecords reopened(file, log);
  EXPECT_EQ(reopened.FindScore("fresh-board")->best, 7);
  EXPECT_FALSE(reopened.FindAchievement("fresh-achievement")->unlockedAt.empty());
  EXPECT_EQ(log.Captured().size(), 1u) << "the fresh file opens quietly";
  std::filesystem::remove_all(dir);
}

// The labels contain spaces and commas, which test names may not, so "not a database" becomes
// "not_a_database". The cast is there because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Cases, GameServiceRecordsSpoilt, testing::ValuesIn(kSpoilt), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

TEST(GameServiceScreens, TheTestSceneOpensTheAchievementsAndTheLeaderboard) {
  ServicesRun run;
  run.LoadScene("ServicesTest");
  run.Frames(2);
  // Unlocks one achievement first, so the list shows both an unlocked row and locked ones.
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
  // The game is released by the press, but the screen's object is looked for one frame later, once
  // its removal has taken effect.
  run.Frames(1);
  EXPECT_EQ(run->world().Find("ServiceScreen"), nullptr);

  // Two presses of the score button give the 2 in the player's row below.
  Tap(run, "Canvas/Panel/Score");
  Tap(run, "Canvas/Panel/Score");
  Tap(run, "Canvas/Panel/Leaderboard");
  ASSERT_TRUE(run->Held());
  EXPECT_EQ(TextAt(run, "ServiceScreen/Panel/Title"), "Levels completed");
  EXPECT_EQ(TextAt(run, "ServiceScreen/Panel/Rows/Row0/Name"), "#1  You: 2");
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_ESCAPE;
  // Handed straight to the input system, without going through the SDL event queue; the next frame
  // acts on it.
  run->Get<sb::Input>().HandleEvent(back);
  run.Frames(1);
  EXPECT_FALSE(run->Held()) << "the back key closes the screen";
}

}  // namespace
