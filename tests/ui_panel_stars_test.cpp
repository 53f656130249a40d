// The stars of the level complete panel: one after another, each with its sound, and the
// hiding on a replay that never leaves a late star lit.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/audio/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/singleton.h"
#include "platform/ui/image.h"
#include "game/ui/panel_star.h"
#include "ui_panel_fixture.h"

namespace {

using testing_support::PanelLevel;

constexpr int kSecond = 60;

class StarCounter : public testing::Test {
 protected:
  game::PanelStar& Stars() { return level.Get<game::PanelStar>("Canvas/PanelLevelComplete"); }
  sb::Image& Star(int k) { return level.Get<sb::Image>("Canvas/PanelLevelComplete/Panel/Star" + std::to_string(k)); }
  std::array<bool, 3> Lit() { return {Star(1).enabled(), Star(2).enabled(), Star(3).enabled()}; }
  sb::AudioSource& Sound(int k) {
    auto* manager = sb::Singleton<game::SoundManager>(level.engine());
    return *manager->gameObject().Find("Sound: star_" + std::to_string(k))->GetComponent<sb::AudioSource>();
  }
  // Which of the three sounds start during `frames` frames.
  std::array<bool, 3> SoundsDuring(int frames) {
    std::array<bool, 3> started{};
    for (int i = 0; i < frames; ++i) {
      level.Frames(1);
      for (int k = 1; k <= 3; ++k) started[k - 1] = started[k - 1] || Sound(k).isPlaying();
    }
    return started;
  }

  PanelLevel level;
};

TEST_F(StarCounter, NoStarsShowsNothingAndPlaysNothing) {
  Stars().Show(0, 0.5f);
  EXPECT_EQ(SoundsDuring(3 * kSecond), (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(Lit(), (std::array<bool, 3>{false, false, false}));
}

TEST_F(StarCounter, MoreThanThreeShowsThreeWithTheirThreeSounds) {
  Stars().Show(5, 0.5f);
  EXPECT_EQ(SoundsDuring(3 * kSecond), (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(Lit(), (std::array<bool, 3>{true, true, true}));
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(Star(k).color.a, 1.f);
    EXPECT_EQ(Star(k).gameObject().LocalScale(), sb::Vec3(1, 1, 1));
  }
}

TEST_F(StarCounter, TwoStarsComeHalfASecondApartAfterThePause) {
  Stars().Show(2, 0.5f);
  level.Frames(kSecond / 2 - 2);
  EXPECT_EQ(Lit(), (std::array<bool, 3>{false, false, false})) << "still in the pause";
  level.Frames(3);
  EXPECT_EQ(Lit(), (std::array<bool, 3>{true, false, false}));
  EXPECT_LT(Star(1).gameObject().LocalScale().x, 0.3f) << "grows from a tenth of its size";
  level.Frames(kSecond / 2 - 3);
  EXPECT_EQ(Lit(), (std::array<bool, 3>{true, false, false}));
  level.Frames(3);
  EXPECT_EQ(Lit(), (std::array<bool, 3>{true, true, false}));
  level.Frames(2 * kSecond);
  EXPECT_EQ(Lit(), (std::array<bool, 3>{true, true, false}));
}

// A replay while the stars still come in: the stars already lit go out a second later and
// no later star lights up after that.
TEST_F(StarCounter, AHideStopsAShowStillRunning) {
  Stars().Show(3, 0.5f);
  level.Frames(kSecond * 7 / 10);
  ASSERT_EQ(Lit(), (std::array<bool, 3>{true, false, false}));
  Stars().Hide(1);
  level.Frames(kSecond / 2);
  EXPECT_EQ(Lit(), (std::array<bool, 3>{true, false, false})) << "nothing goes out before the hide's second";
  EXPECT_EQ(SoundsDuring(3 * kSecond)[2], false);
  EXPECT_EQ(Lit(), (std::array<bool, 3>{false, false, false}));
}

// A quick replay and finish: the new show alone decides what is lit.
TEST_F(StarCounter, AShowDropsAPendingHideAndTheEarlierStars) {
  Stars().Show(3, 0.5f);
  level.Frames(3 * kSecond);
  ASSERT_EQ(Lit(), (std::array<bool, 3>{true, true, true}));
  Stars().Hide(1);
  level.Frames(kSecond / 4);
  Stars().Show(1, 0.5f);
  level.Frames(3 * kSecond);
  EXPECT_EQ(Lit(), (std::array<bool, 3>{true, false, false}));
}

TEST_F(StarCounter, AShowOfNoStarsLeavesAPendingHideToDoItsWork) {
  Stars().Show(2, 0.f);
  level.Frames(2 * kSecond);
  Stars().Hide(1);
  Stars().Show(0, 0.5f);
  level.Frames(2 * kSecond);
  EXPECT_EQ(Lit(), (std::array<bool, 3>{false, false, false}));
}

}  // namespace
