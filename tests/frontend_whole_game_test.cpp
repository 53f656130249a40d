#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/core/saved_keys.h"
#include "frontend_fixture.h"
#include "platform/ui/image.h"
#include "game/ui/panel_level_complete.h"

namespace {

using testing_support::FrontEnd;

// Plays the level's recorded input from its first frame, up to the level complete panel.
void PlayLevel(FrontEnd& game, const std::string& level) {
  const int finishes = game.Count("Finish");
  game.PlaySolution(level);
  for (int frame = 0; frame < 60 * 60 * 5 && game.Count("Finish") == finishes; ++frame) game.RunFrames(1);
  ASSERT_EQ(game.Count("Finish"), finishes + 1) << level << " finished";
  game.RunSeconds(1);
}

std::string CompletePanelButton(FrontEnd& game, const char* button) {
  for (const auto& root : game->world().Roots())
    if (auto* panel = root->GetComponentInChildren<game::PanelLevelComplete>())
      return panel->gameObject().Path() + "/Panel/" + button;
  throw std::runtime_error("no level complete panel in " + game->scenes().ActiveSceneName());
}

// Going on from a level may show an interstitial: the player closes it as soon as its close
// button shows. True if one was shown.
bool CloseAdsUntilSceneLeaves(FrontEnd& game, const std::string& level) {
  bool shown = false;
  for (int frame = 0; frame < 60 * 8 && game->scenes().ActiveSceneName() == level; ++frame) {
    if (sb::GameObject* close = game->world().Find("AdCard/Close"); close && close->ActiveInHierarchy()) {
      game.Tap("AdCard/Close");
      game.RunFrames(1);
      EXPECT_FALSE(game->Held()) << "the game goes on under the closed ad";
      shown = true;
    }
    game.RunFrames(1);
  }
  return shown;
}

bool HasMap(int level) {
  return std::filesystem::exists(std::string(SLINGBOUND_ASSETS) + "/levels/Level_" + std::to_string(level) + ".tmj");
}

std::string LevelButton(int level) {
  const int world = level <= 15 ? 1 : 2;
  return "Menu/Canvas/PanelSelectLevel/PanelWorld" + std::to_string(world) + "/LevelButtons/Level" +
         std::to_string(level);
}

int StarsShown(FrontEnd& game, int level) {
  const std::string button = LevelButton(level);
  int shown = 0;
  for (const char* star : {"/Star1", "/Star2", "/Star3"})
    shown += game.Find(button + star).GetComponent<sb::Image>()->enabled() ? 1 : 0;
  return shown;
}

// A new player's first session, as the game runs it: the logo, the consent question, Play,
// the first level played to its end, Next (and the ad after it), the second level, back to the menu, and the
// level page with the stars just won.
TEST(WholeGame, FromTheLogoThroughTwoLevelsBackToTheLevelPage) {
  FrontEnd game("en");
  game.Load("Logo");
  ASSERT_TRUE(game.RunUntilScene("menu", 3));
  game.RunSeconds(1.1);
  ASSERT_TRUE(game.IsShown("Menu/Canvas/PanelGDPR/Panel"));
  game.Tap("Menu/Canvas/PanelGDPR/Panel/ButtonNo");
  game.RunSeconds(0.6);

  game.Tap("Menu/Canvas/ButtonPlay");
  ASSERT_TRUE(game.RunUntilScene("Level_1", 1.5));
  PlayLevel(game, "Level_1");
  game.Tap(CompletePanelButton(game, "ButtonNext"));
  EXPECT_TRUE(CloseAdsUntilSceneLeaves(game, "Level_1")) << "an ad between level 1 and level 2";
  ASSERT_TRUE(game.RunUntilScene("Level_2", 5));
  PlayLevel(game, "Level_2");
  game.Tap(CompletePanelButton(game, "ButtonBack"));
  ASSERT_TRUE(game.RunUntilScene("menu", 1.5));

  game.RunSeconds(1.1);
  EXPECT_FALSE(game.IsShown("Menu/Canvas/PanelGDPR/Panel")) << "answered once, never asked again";
  game.Tap("Menu/Canvas_4/ButtonLevelSelect");
  game.RunSeconds(0.6);
  EXPECT_EQ(game.store().GetInt(game::keys::kProgress), 3);
  EXPECT_EQ(StarsShown(game, 1), 3);
  EXPECT_EQ(StarsShown(game, 2), 3);
  EXPECT_TRUE(game.IsShown("Menu/Canvas/PanelSelectLevel/PanelWorld1/LevelButtons/Level3")) << "open next";
  EXPECT_FALSE(game.IsShown("Menu/Canvas/PanelSelectLevel/PanelWorld1/LevelButtons/Level4"));
}

// Every level in a row from the menu's Play on a fresh store, each by its recorded solution and
// its Next, up to the first level without a map; after Level_29 comes the congratulation screen,
// whose button returns to a menu with every level open.
TEST(WholeGame, EveryLevelInARowByItsSolution) {
  FrontEnd game("en");
  game->SetDrawing(false);  // nobody looks: as a headless run, it only plays
  game.Load("menu");
  game.RunSeconds(1.1);
  game.Tap("Menu/Canvas/PanelGDPR/Panel/ButtonNo");
  game.RunSeconds(0.6);
  game.Tap("Menu/Canvas/ButtonPlay");
  int level = 1;
  ASSERT_TRUE(game.RunUntilScene("Level_1", 1.5));
  for (;; ++level) {
    const std::string name = "Level_" + std::to_string(level);
    SCOPED_TRACE(name);
    PlayLevel(game, name);
    if (::testing::Test::HasFatalFailure()) return;
    game.Tap(CompletePanelButton(game, "ButtonNext"));
    CloseAdsUntilSceneLeaves(game, name);
    if (level == 29 || !HasMap(level + 1)) break;
    ASSERT_TRUE(game.RunUntilScene("Level_" + std::to_string(level + 1), 5)) << "Next leads on";
  }
  EXPECT_EQ(game.store().GetInt(game::keys::kProgress), level + 1);
  if (level < 29) {
    EXPECT_TRUE(game.RunUntilScene("menu", 5)) << "Next after the last level built leads to the menu";
  } else {
    ASSERT_TRUE(game.RunUntilScene("Level_30", 5)) << "the congratulation screen";
    game.RunSeconds(1.5);
    game.Tap("Congratulation/ButtonBack");
    ASSERT_TRUE(game.RunUntilScene("menu", 3));
  }
  game.RunSeconds(1.1);
  game.Tap("Menu/Canvas_4/ButtonLevelSelect");
  game.RunSeconds(0.6);
  for (int played = 1; played <= level; ++played) EXPECT_EQ(StarsShown(game, played), 3) << "level " << played;
}

// The game's end as a player who has opened every level sees it: the last level played by its
// recorded solution, its Next leads to the congratulation screen and the progress counts it done.
TEST(WholeGame, TheLastLevelByItsSolutionLeadsToTheCongratulationScreen) {
  if (!HasMap(29)) GTEST_SKIP() << "no map of the last level yet";
  FrontEnd game("en");
  game->SetDrawing(false);
  game.store().SetInt(game::keys::kProgress, 29);
  game.Load("Level_29");
  PlayLevel(game, "Level_29");
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(game.Count("TakeStar"), 3);
  game.Tap(CompletePanelButton(game, "ButtonNext"));
  CloseAdsUntilSceneLeaves(game, "Level_29");
  ASSERT_TRUE(game.RunUntilScene("Level_30", 5)) << "the congratulation screen";
  EXPECT_EQ(game.store().GetInt(game::keys::kProgress), 30);
}

}  // namespace
