/*
 * Checks how the stars taken in a level are counted, kept over a death and written to the store as
 * the level's record. StarLevel drives a real Level_2: it takes stars, takes the checkpoint, kills
 * the player and broadcasts the restart and finish events. The results are read from the star
 * manager's `m_take_star`, from the stars' visibility, from the store and from the panel shown at
 * the end. The record is read when the level starts, so a test that changes the store has to call
 * Reload before it plays.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/game_events.h"
#include "game/core/saved_keys.h"
#include "game/level/check_point.h"
#include "platform/ui/image.h"
#include "game/player/damage_player.h"
#include "game/stars/spawner_star.h"
#include "game/stars/star_manager.h"
#include "game/stars/star_script.h"
#include "support/case_name.h"
#include "ui_panel_fixture.h"

namespace {

using testing_support::PanelLevel;

// In frames: the level is stepped at 1/60 s.
constexpr int kSecond = 60;
// Neither kind of ad gets anything to show, so none comes between a death or a finish and what the
// tests read next.
constexpr const char* kNoAds = R"({"interstitialLoads": ["no_fill"], "rewardedLoads": ["no_fill"]})";

// Level_2's three stars, its checkpoint and its star record.
class StarLevel {
 public:
  StarLevel() : level("Level_2", 1.0 / 60, kNoAds) { FindStars(); }

  // The level again, as it starts after the store was changed.
  void Reload() {
    // Loading replaces the scene's objects, so the star pointers held until now must be looked up
    // again afterwards.
    level.run.LoadScene("Level_2");
    level.Frames(kSecond + 10);
    FindStars();
  }
  // A star's index is its place among the children of "Map/Objects". Only direct children are
  // searched, so this has to run before UnderASpawner moves the stars one level down.
  void FindStars() {
    stars.clear();
    for (auto& child : level.Find("Map/Objects").Children())
      if (auto* star = child->GetComponent<game::StarScript>()) stars.push_back(star);
  }

  game::StarManager& Record() { return level.Get<game::StarManager>("Level"); }
  game::CheckPoint& CheckPoint() { return level.Get<game::CheckPoint>("Map/Objects/CheckPoint"); }
  // Hides the star and leaves its object in place, so Shown can still ask through the same pointer
  // and a replay can bring it back.
  void Take(int star) { stars.at(star)->DestroyStar(); }
  bool Shown(int star) { return stars.at(star)->gameObject().activeSelf(); }
  // Only the broadcast starts the replay. The second before it lets the death play out, and the
  // two frames after it let the restart take effect before anything is read.
  void DieAndReplay() {
    for (auto& root : level.run->world().Roots())
      if (root->CompareTag("Player")) root->GetComponent<game::DamagePlayer>()->Damage();
    level.Frames(kSecond);
    level.run->events().Broadcast(game::events::kRestart);
    level.Frames(2);
  }
  // Returns the stored record for level 2, not the stars of this run; it is 0 if none was written.
  // PanelStars gives the run's own count, and makes sense only after this.
  int Finish() {
    level.run->events().Broadcast(game::events::kFinish);
    level.Frames(3 * kSecond);
    return game::keys::ReadStarLevel(level.run->store(), 2);
  }
  int PanelStars() {
    int lit = 0;
    for (const char* star : {"Star1", "Star2", "Star3"})
      lit += level.Get<sb::Image>(std::string("Canvas/PanelLevelComplete/Panel/") + star).enabled();
    return lit;
  }
  // Puts the stars under a star spawner; `spawnerFirst` decides whose "Restart" runs first.
  void UnderASpawner(bool spawnerFirst) {
    sb::GameObject& objects = level.Find("Map/Objects");
    auto* holder = objects.AttachChild(std::make_unique<sb::GameObject>(level.run->world(), "SpawnerStar"));
    // Moved before the spawner component is added, so that it has the stars beneath it from the
    // start.
    for (game::StarScript* star : stars) star->gameObject().SetParent(holder);
    holder->AddComponent<game::SpawnerStar>();
    // Switching the record off and on moves its handlers behind the spawner's.
    if (spawnerFirst) {
      Record().SetEnabled(false);
      Record().SetEnabled(true);
    }
  }

  PanelLevel level;
  std::vector<game::StarScript*> stars;
};

// An empty `stored` or `storedAfter` means the key is absent, which differs from a stored 0.
// `counter` counts raises of the record, not stars: going from 1 to 3 takes it from 4 to 5.
struct RecordCase {
  const char* what;
  std::optional<int> stored;
  int counter;  // "Star" before
  int taken;
  std::optional<int> storedAfter;
  int counterAfter;
};
// GoogleTest finds this by its name and uses it to show the case by its words.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.what; }

// One case a row, so that the rows (each a level of its own) run side by side.
class StarRecordRaise : public testing::TestWithParam<RecordCase> {};

TEST_P(StarRecordRaise, RisesOnlyOnABetterRunAndCountsTheRaises) {
  const RecordCase& c = GetParam();
  StarLevel level;
  level.level.run->store().SetInt(game::keys::kStar, c.counter);
  if (c.stored) level.level.run->store().SetInt(game::keys::StarLevelKey(2), *c.stored);
  level.Reload();  // the record is read when the level starts
  for (int i = 0; i < c.taken; ++i) level.Take(i);
  level.Finish();
  const sb::KeyValueStore& store = level.level.run->store();
  // Tells "no record" from a record of 0: a run without stars must not even create the key.
  EXPECT_EQ(store.HasKey(game::keys::StarLevelKey(2)), c.storedAfter.has_value());
  if (c.storedAfter) {
    EXPECT_EQ(store.GetInt(game::keys::StarLevelKey(2)), *c.storedAfter);
  }
  EXPECT_EQ(store.GetInt(game::keys::kStar), c.counterAfter);
  // Holds when the record is better too: a run of 1 against a record of 2 leaves 2 in the store
  // and lights one star.
  EXPECT_EQ(level.PanelStars(), c.taken) << "the display shows the run's count";
}

INSTANTIATE_TEST_SUITE_P(Runs, StarRecordRaise,
                         testing::Values(RecordCase{"first record", std::nullopt, 0, 2, 2, 1},
                                         RecordCase{"record 1, a run of 3", 1, 4, 3, 3, 5},
                                         RecordCase{"record 3 stays", 3, 4, 3, 3, 4},
                                         RecordCase{"a worse run", 2, 4, 1, 2, 4},
                                         RecordCase{"no star, no record", std::nullopt, 0, 0, std::nullopt, 0}),
                         testing_support::ByWhat());

TEST(StarRecord, AReplayWithoutACheckpointShowsEveryStarAgain) {
  StarLevel level;
  level.Take(0);
  level.Take(1);
  level.DieAndReplay();
  EXPECT_TRUE(level.Shown(0) && level.Shown(1));
  // Without a checkpoint the count starts again from 0, so finishing right away leaves no record.
  EXPECT_EQ(level.Record().m_take_star, 0);
  EXPECT_EQ(level.Finish(), 0);
}

TEST(StarRecord, ACheckpointKeepsTheStarsTakenBeforeIt) {
  StarLevel level;
  level.Take(0);
  level.CheckPoint().Take();
  // Taken after the checkpoint, so the replay shows this star again and drops it from the count,
  // which goes from 2 back to 1.
  level.Take(1);
  level.DieAndReplay();
  EXPECT_FALSE(level.Shown(0)) << "kept at the checkpoint";
  EXPECT_TRUE(level.Shown(1)) << "taken after it";
  EXPECT_EQ(level.Record().m_take_star, 1);
}

// A second checkpoint keeps what the first kept too, so three stars stay within reach.
TEST(StarRecord, ALaterCheckpointKeepsTheEarlierCheckpointsStars) {
  StarLevel level;
  level.Take(0);
  level.CheckPoint().Take();
  level.DieAndReplay();
  level.Take(1);
  // The same checkpoint serves a second time after the replay. It has to add star 1 to the kept
  // star 0; keeping only the stars of the latest attempt would leave 1 here and make three out of
  // reach.
  level.CheckPoint().Take();
  level.DieAndReplay();
  EXPECT_FALSE(level.Shown(0));
  EXPECT_FALSE(level.Shown(1));
  EXPECT_EQ(level.Record().m_take_star, 2);
  level.Take(2);
  EXPECT_EQ(level.Finish(), 3);
}

// Under a star spawner, a kept star stays hidden whichever "Restart" runs first, and a star
// is never counted twice: the record stops at three.
class StarRecordUnderASpawner : public testing::TestWithParam<bool> {};

TEST_P(StarRecordUnderASpawner, KeptStarsStayHiddenAndCountOnce) {
  StarLevel level;
  level.UnderASpawner(GetParam());
  level.Take(0);
  level.CheckPoint().Take();
  level.Take(1);
  level.DieAndReplay();
  EXPECT_FALSE(level.Shown(0));
  EXPECT_TRUE(level.Shown(1) && level.Shown(2));
  // Reports star 0 as taken although it is already kept, which is what a spawner showing it again
  // could lead to. The count must stay at 1, so that the two stars left bring it to exactly 3.
  level.level.run->events().Broadcast(game::events::kTakeStar, level.stars[0]);
  EXPECT_EQ(level.Record().m_take_star, 1) << "a kept star reported again";
  level.Take(1);
  level.Take(2);
  EXPECT_EQ(level.Finish(), 3);
  EXPECT_EQ(level.PanelStars(), 3);
}

INSTANTIATE_TEST_SUITE_P(Orders, StarRecordUnderASpawner, testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "SpawnerFirst" : "RecordFirst");
});

}  // namespace
