// The panels in a level played with touches: the pause button, the finish with its stars,
// and a replay from the level complete panel.
#include <gtest/gtest.h>

#include <string>

#include "game/core/game_events.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "game/player/damage_player.h"
#include "ui_panel_fixture.h"
#include "support/recorded_solution.h"
#include "support/test_engine.h"

namespace {

using testing_support::PanelLevel;

constexpr int kSecond = 60;

// The level's recorded solution, started now: its frames count from the current one.
void PlaySolution(PanelLevel& level, const std::string& name) {
  level.engine().Get<sb::Input>().UseScript(
      testing_support::RecordedSolution(name, level.engine().time().FrameCount()));
}

bool RunUntil(PanelLevel& level, const std::string& event, int frames) {
  for (int i = 0; i < frames && level.Count(event) == 0; ++i) level.Frames(1);
  return level.Count(event) > 0;
}

int StarsLit(PanelLevel& level) {
  int lit = 0;
  for (int k = 1; k <= 3; ++k)
    lit += level.Get<sb::Image>("Canvas/PanelLevelComplete/Panel/Star" + std::to_string(k)).enabled();
  return lit;
}

TEST(LevelPanels, ThePauseButtonOpensThePausePanelWithTheLevelsNumber) {
  PanelLevel level("Level_1");
  level.Press("Canvas/ButtonPause");
  level.Frames(kSecond);
  EXPECT_TRUE(level.Shown("PanelPause"));
  EXPECT_EQ(level.engine().time().TimeScale(), 0.f);
  EXPECT_EQ(level.Get<sb::Text>("Canvas/PanelPause/Panel/TextLevel").text, "Level 1");
  level.Press("Canvas/PanelPause/Panel/ButtonPlay");
  EXPECT_EQ(level.engine().time().TimeScale(), 1.f);
}

// Finishing with all three stars shows them one by one on the complete panel; a replay
// hides the panel and, a second later, the stars.
TEST(LevelPanels, AFinishShowsTheThreeStarsAndReplayPutsThemAway) {
  PanelLevel level("Level_1");
  PlaySolution(level, "Level_1");
  ASSERT_TRUE(RunUntil(level, game::events::kFinish.name, 40 * kSecond));
  level.Frames(kSecond / 2 - 5);
  EXPECT_TRUE(level.Shown("PanelLevelComplete"));
  EXPECT_EQ(StarsLit(level), 0) << "the stars wait half a second";
  level.Frames(2 * kSecond);
  EXPECT_EQ(StarsLit(level), 3);

  level.Press("Canvas/PanelLevelComplete/Panel/ButtonReplay");
  EXPECT_EQ(level.Count(game::events::kRestart.name), 1);
  level.Frames(kSecond / 2);
  EXPECT_FALSE(level.Shown("PanelLevelComplete"));
  EXPECT_EQ(StarsLit(level), 3) << "the stars go out a second after the replay";
  level.Frames(kSecond / 2 + 5);
  EXPECT_EQ(StarsLit(level), 0);
}

// A death: pause is refused, the game over panel follows (after an interstitial when the
// pacing allows one), and its replay gives a fresh run in which pause works again.
TEST(LevelPanels, ADeathBringsTheGameOverPanelAndItsReplayAFreshRun) {
  PanelLevel level("Level_1");
  sb::GameObject* ball = testing_support::FindRootTagged(level.engine().world(), "Player");
  ASSERT_NE(ball, nullptr);
  ball->GetComponent<game::DamagePlayer>()->Damage();
  level.Press("Canvas/ButtonPause");
  EXPECT_FALSE(level.Shown("PanelPause")) << "refused after a death";
  level.Frames(kSecond);
  ASSERT_TRUE(level.run.RunUntilReleased(10));
  level.Frames(kSecond);
  ASSERT_TRUE(level.Shown("PanelGameOver"));

  level.Press("Canvas/PanelGameOver/Panel/ButtonReplay");
  EXPECT_EQ(level.Count(game::events::kRestart.name), 1);
  level.Frames(kSecond);
  EXPECT_FALSE(level.Shown("PanelGameOver"));
  EXPECT_TRUE(ball->activeSelf()) << "the ball is back";
  level.Press("Canvas/ButtonPause");
  EXPECT_TRUE(level.Shown("PanelPause"));
}

}  // namespace
