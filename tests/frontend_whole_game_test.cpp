#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/saved_keys.h"
#include "frontend_fixture.h"
#include "platform/ui/image.h"
#include "ui/panel_level_complete.h"

namespace {

using testing_support::FrontEnd;

std::string Solution(const std::string& level) {
  std::ifstream in(std::string(SLINGBOUND_ASSETS) + "/levels/solutions/" + level + ".jsonl");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Plays the level's recorded input from its first frame, up to the level complete panel.
void PlayLevel(FrontEnd& game, const std::string& level) {
  const int finishes = game.Count("Finish");
  game.PlayTouches(Solution(level));
  for (int frame = 0; frame < 60 * 60 && game.Count("Finish") == finishes; ++frame) game.RunFrames(1);
  ASSERT_EQ(game.Count("Finish"), finishes + 1) << level << " finished";
  game.RunSeconds(1);
}

std::string CompletePanelButton(FrontEnd& game, const char* button) {
  for (const auto& root : game->world().Roots())
    if (auto* panel = root->GetComponentInChildren<game::PanelLevelComplete>())
      return panel->gameObject().Path() + "/Panel/" + button;
  throw std::runtime_error("no level complete panel in " + game->scenes().ActiveSceneName());
}

// Going from level 1 to level 2 shows an interstitial once one is loaded: the player closes it
// as soon as its close button shows.
void CloseAdWhenShown(FrontEnd& game) {
  for (int frame = 0; frame < 60 * 8 && game->scenes().ActiveSceneName() == "Level_1"; ++frame) {
    if (sb::GameObject* close = game->world().Find("AdCard/Close"); close && close->ActiveInHierarchy()) {
      game.Tap("AdCard/Close");
      game.RunFrames(1);
      EXPECT_FALSE(game->Held()) << "the game goes on under the closed ad";
      return;
    }
    game.RunFrames(1);
  }
  ADD_FAILURE() << "no ad between level 1 and level 2";
}

int StarsShown(FrontEnd& game, int level) {
  const std::string button = "Menu/Canvas/PanelSelectLevel/PanelWorld1/LevelButtons/Level" + std::to_string(level);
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
  CloseAdWhenShown(game);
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

}  // namespace
