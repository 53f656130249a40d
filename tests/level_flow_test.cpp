#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/game_events.h"
#include "game/core/saved_keys.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/image.h"
#include "game/player/damage_player.h"
#include "game/services/appodeal_manager.h"
#include "services_fixture.h"
#include "game/ui/frontend/tutorial_manager.h"
#include "ui_panel_fixture.h"
#include "support/case_name.h"
#include "support/test_engine.h"

namespace {

using testing_support::PanelLevel;

constexpr int kSecond = 60;
constexpr const char* kNoInterstitial = R"({"interstitialLoads": ["no_fill"]})";
// The interstitial's card closes itself half a second after it opens.
constexpr const char* kQuickInterstitial = R"({"adLoadSeconds": 0.5, "viewerCloseAfter": [0.5]})";

// A level scene named with any number, built from one of the real maps.
void EnterLevel(PanelLevel& level, int number, const std::string& map = "Level_1") {
  const std::string name = "Level_" + std::to_string(number);
  if (!level.run->scenes().IsInBuild(name)) level.run->scenes().AddScene({name, "levels/" + map + ".tmj"});
  level.run.LoadScene(name);
  level.Frames(kSecond + 10);  // out of black
  level.ForgetEvents();
  level.run.lines.clear();
}

std::vector<std::string> Analytics(const PanelLevel& level) {
  std::vector<std::string> sent;
  for (const auto& line : level.run.lines)
    if (line.contains("analytics")) sent.push_back(line["analytics"]);
  return sent;
}

void Broadcast(PanelLevel& level, const char* event) { level.run->events().Broadcast(event); }

sb::GameObject& Ball(PanelLevel& level) {
  sb::GameObject* ball = testing_support::FindRootTagged(level.run->world(), "Player");
  if (!ball) throw std::runtime_error("no ball");
  return *ball;
}

void Die(PanelLevel& level) { Ball(level).GetComponent<game::DamagePlayer>()->Damage(); }

const std::string& Scene(PanelLevel& level) { return level.run->scenes().ActiveSceneName(); }

struct FinishCase {
  const char* what;
  int level;
  std::optional<int> progress;  // stored before the finish
  int progressAfter;
  std::vector<std::string> analytics;
};
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.what; }

// One case a row, so that the rows (each a level of its own) run side by side.
class LevelFlowFinishAt : public testing::TestWithParam<FinishCase> {};

TEST_P(LevelFlowFinishAt, StoresProgressOnlyAtTheFurthestLevelAndSendsTheLevelsNotice) {
  const FinishCase& c = GetParam();
  PanelLevel level("Level_1", 1.0 / 60, kNoInterstitial);
  EnterLevel(level, c.level);
  if (c.progress) level.run->store().SetInt(game::keys::kProgress, *c.progress);
  Broadcast(level, game::events::kFinish);
  level.Frames(kSecond);
  EXPECT_EQ(game::keys::ReadProgress(level.run->store()), c.progressAfter);
  EXPECT_EQ(level.run->store().HasKey(game::keys::kProgress), c.progress.has_value() || c.progressAfter != 1);
  EXPECT_EQ(Analytics(level), c.analytics);
  EXPECT_TRUE(level.Shown("PanelLevelComplete"));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFlowFinishAt,
                         testing::Values(FinishCase{"level 1 on a fresh install", 1, std::nullopt, 2, {"Lv1"}},
                                         FinishCase{"level 3 replayed at progress 10", 3, 10, 10, {}},
                                         FinishCase{"level 5 at its progress", 5, 5, 6, {"Lv5"}},
                                         FinishCase{"level 15: an achievement, no analytics", 15, 15, 16, {}},
                                         FinishCase{"level 28 replayed", 28, 29, 29, {"Lv28"}},
                                         FinishCase{"level 7 ahead of the progress", 7, 2, 2, {}}),
                         testing_support::ByWhat());

// A finish that beats no star record (no star taken) writes "Progress" alone: a second reader
// of the store file sees it after that frame, before the game could be killed.
TEST(LevelFlowFinish, ProgressIsOnDiskAtOnceWhenNoStarRecordIsBeaten) {
  PanelLevel level("Level_1", 1.0 / 60, kNoInterstitial);
  Broadcast(level, game::events::kFinish);
  level.Frames(1);
  sb::Log log;
  log.SetEcho(false);
  sb::KeyValueStore other((level.run.DataFolder() / "prefs.db").string(), log);
  EXPECT_EQ(game::keys::ReadProgress(other), 2);
  EXPECT_FALSE(other.HasKey(game::keys::StarLevelKey(1))) << "the star record was beaten after all";
}

// From level 1 an interstitial comes first and the level waits 3 seconds after it; later
// levels wait half a second; the fade takes one more second, then the next level loads.
struct NextCase {
  int from;
  double wait;
  bool interstitial;
};
void PrintTo(const NextCase& c, std::ostream* os) { *os << "from level " << c.from; }

class LevelFlowNextFrom : public testing::TestWithParam<NextCase> {};

TEST_P(LevelFlowNextFrom, WaitsThenFadesToTheNextLevel) {
  const NextCase& c = GetParam();
  PanelLevel level("Level_1", 1.0 / 60, kQuickInterstitial);
  level.run.Ads();  // the ads are up before the level, as the game's first screens start them
  EnterLevel(level, c.from);
  level.run->scenes().AddScene({"Level_" + std::to_string(c.from + 1), "levels/Level_2.tmj"});
  Broadcast(level, game::events::kNextScene);
  level.Frames(1);
  EXPECT_EQ(level.run->Held(), c.interstitial) << "the interstitial's card";
  ASSERT_TRUE(level.run.RunUntilReleased());
  level.Frames(static_cast<int>((c.wait + 1) * kSecond) - 6);
  EXPECT_EQ(Scene(level), "Level_" + std::to_string(c.from));
  level.Frames(8);
  EXPECT_EQ(Scene(level), "Level_" + std::to_string(c.from + 1));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFlowNextFrom,
                         testing::Values(NextCase{1, 3, true}, NextCase{2, 0.5, false}, NextCase{6, 0.5, false}),
                         [](const auto& info) { return "FromLevel" + std::to_string(info.param.from); });

// The build's list decides what follows a level (the congratulation screen stands as the
// scene after level 29); with no scene of the next number Next goes straight to the menu.
TEST(LevelFlowNext, WithoutANextLevelGoesStraightToTheMenu) {
  PanelLevel level("Level_1", 1.0 / 60, kNoInterstitial);
  EnterLevel(level, 40, "Level_2");
  Broadcast(level, game::events::kNextScene);
  level.Frames(kSecond + 2);
  EXPECT_EQ(Scene(level), "menu");
}

// From Level_2 the wait is 30 frames and the fade 60 more: a second Next in either is ignored.
class LevelFlowSecondNext : public testing::TestWithParam<int> {};

TEST_P(LevelFlowSecondNext, OnTheWayDoesNotSkipALevel) {
  PanelLevel level("Level_2", 1.0 / 60, kNoInterstitial);
  level.run->scenes().AddScene({"Level_3", "levels/Level_1.tmj"});
  level.run->scenes().AddScene({"Level_4", "levels/Level_1.tmj"});
  Broadcast(level, game::events::kNextScene);
  level.Frames(GetParam());
  Broadcast(level, game::events::kNextScene);
  level.Frames(3 * kSecond);
  EXPECT_EQ(Scene(level), "Level_3");
}

INSTANTIATE_TEST_SUITE_P(Frames, LevelFlowSecondNext, testing::Values(10, 40, 55),
                         [](const auto& info) { return std::to_string(info.param) + "FramesAfterTheFirst"; });

// A scene the build does not hold is refused with an error: the level goes on, uncovered.
TEST(LevelFlowLoad, ASceneNotInTheBuildIsLoggedAndTheLevelStays) {
  PanelLevel level("Level_1", 1.0 / 60, kNoInterstitial);
  level.run->log().ClearCaptured();
  level.run->events().Broadcast(game::events::kLoadScene, std::string("Level_99"));
  level.Frames(2 * kSecond);
  EXPECT_EQ(Scene(level), "Level_1");
  EXPECT_FALSE(level.Get<sb::Image>("Canvas/FadeImage").enabled()) << "the screen is not left black";
  bool logged = false;
  for (const std::string& line : level.run->log().Captured())
    logged |= line.rfind("error: ", 0) == 0 && line.find("\"Level_99\"") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(LevelFlowLoad, TheMenuButtonFadesToTheMenu) {
  PanelLevel level("Level_1", 1.0 / 60, kNoInterstitial);
  level.run->events().Broadcast(game::events::kLoadScene, std::string("menu"));
  level.Frames(kSecond - 3);
  EXPECT_EQ(Scene(level), "Level_1");
  level.Frames(5);
  EXPECT_EQ(Scene(level), "menu");
}

TEST(LevelFlowDeath, DeathAtOnceAndTheGameOverPanelASecondLater) {
  PanelLevel level("Level_1", 1.0 / 60, kNoInterstitial);
  Die(level);
  EXPECT_EQ(Analytics(level), std::vector<std::string>{"Death"});
  level.Frames(kSecond - 2);
  EXPECT_FALSE(level.Shown("PanelGameOver"));
  level.Frames(3);
  EXPECT_TRUE(level.Shown("PanelGameOver"));
}

// The pacing lets the sixth question through; the panel follows the closed card by 0.2 s.
TEST(LevelFlowDeath, AnAllowedInterstitialComesFirstAndThePanelAfterIt) {
  PanelLevel level("Level_1", 1.0 / 60, kQuickInterstitial);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(level.run.Ads().isCanShowshowInterstitial());
  Die(level);
  level.Frames(kSecond + 1);
  EXPECT_TRUE(level.run->Held()) << "the interstitial is on screen";
  ASSERT_TRUE(level.run.RunUntilReleased());
  level.Frames(10);
  EXPECT_FALSE(level.Shown("PanelGameOver"));
  level.Frames(4);
  EXPECT_TRUE(level.Shown("PanelGameOver"));
}

// A quick replay after a death must not meet that death's game over panel.
TEST(LevelFlowDeath, AReplayDropsThePendingGameOverPanel) {
  PanelLevel level("Level_1", 1.0 / 60, kNoInterstitial);
  Die(level);
  level.Frames(kSecond / 2);
  Broadcast(level, game::events::kRestart);
  level.Frames(3 * kSecond);
  EXPECT_FALSE(level.Shown("PanelGameOver"));
  EXPECT_TRUE(Ball(level).ActiveInHierarchy());
  Die(level);
  level.Frames(kSecond + 2);
  EXPECT_TRUE(level.Shown("PanelGameOver")) << "the next death has its panel";
}

// The pacing question counts as a request, so a death with no interstitial loaded does not
// ask it: after six such deaths the sixth request is still the first allowed.
TEST(LevelFlowDeath, ThePacingIsNotAskedWhileNoInterstitialIsLoaded) {
  PanelLevel level("Level_1", 1.0 / 60, kNoInterstitial);
  game::AppodealManager& ads = level.run.Ads();
  for (int death = 0; death < 6; ++death) {
    Die(level);
    level.Frames(kSecond + 2);
    ASSERT_TRUE(level.Shown("PanelGameOver")) << death;
    Broadcast(level, game::events::kRestart);
    level.Frames(kSecond);
  }
  for (int request = 1; request <= 5; ++request) EXPECT_FALSE(ads.isCanShowshowInterstitial()) << request;
  EXPECT_TRUE(ads.isCanShowshowInterstitial());
}

TEST(LevelFlowDeath, PauseIsRefusedAfterADeathUntilTheReplay) {
  PanelLevel level("Level_1", 1.0 / 60, kNoInterstitial);
  Die(level);
  level.Press("Canvas/ButtonPause");
  level.Frames(kSecond / 2);
  EXPECT_FALSE(level.Shown("PanelPause"));
  Broadcast(level, game::events::kRestart);
  level.Press("Canvas/ButtonPause");
  EXPECT_TRUE(level.Shown("PanelPause"));
}

// Rolls the ball into the level's exit portal and waits for the level complete panel.
void FinishByThePortal(PanelLevel& level) {
  sb::GameObject& ball = Ball(level);
  ball.SetPosition(level.Find("Map/Objects/Portal").Position());
  ball.GetComponent<sb::Rigidbody2D>()->SetVelocity({0, 0});
  level.Frames(2 * kSecond);
  ASSERT_TRUE(level.Shown("PanelLevelComplete"));
}

// The whole loop a player meets: finish, Next, the next level, finish, Next to the level after it.
// The first level's tutorial (tested on its own) is put away: its panel would stop the game.
TEST(LevelFlowLoop, LevelOneThenLevelTwoThenLevelThree) {
  PanelLevel level("Level_1", 1.0 / 60, kNoInterstitial);
  for (auto& root : level.run->world().Roots())
    if (auto* tutorial = root->GetComponentInChildren<game::TutorialManager>()) tutorial->gameObject().SetActive(false);
  FinishByThePortal(level);
  level.Press("Canvas/PanelLevelComplete/Panel/ButtonNext");
  level.Frames(4 * kSecond + 10);
  ASSERT_EQ(Scene(level), "Level_2");
  level.Frames(kSecond + 10);
  FinishByThePortal(level);
  level.Press("Canvas/PanelLevelComplete/Panel/ButtonNext");
  level.Frames(4 * kSecond + 10);
  EXPECT_EQ(Scene(level), "Level_3");
  EXPECT_EQ(game::keys::ReadProgress(level.run->store()), 3);
}

}  // namespace
