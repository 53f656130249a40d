// The way every panel shows and hides, and the screen fader, in a level scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "game/ui/fade_image.h"
#include "game/ui/panel_check_point_video.h"
#include "game/ui/panel_collect_star.h"
#include "game/ui/panel_game_over.h"
#include "game/ui/panel_level_complete.h"
#include "game/ui/panel_pause.h"
#include "ui_panel_fixture.h"

namespace {

using testing_support::PanelLevel;

// Steps a level frame by frame and reads positions, alphas and switches off the panels' bodies and
// fades and off the full-screen cover. The tests share one model of time: a slide lasts half a
// second and a cover fade one second, the first step runs inside the call that starts it, and the
// end notice comes in a step after the one that reaches the end. Frame counts in the tests follow
// from this. Two parameterised suites put several panels through the same sequence, with function
// pointers hiding the differences between their show and hide calls.
constexpr double kSteadyFrame = 0.04;

// Fade is a sibling of the sliding Panel object, so it keeps its place while the body moves. Get
// throws if the object or its Image is missing.
sb::Image& FadeOf(PanelLevel& level, const std::string& panel) {
  return level.Get<sb::Image>("Canvas/" + panel + "/Fade");
}

// The pause panel animates in real time, so the frames' own length drives it.
TEST(PanelSlide, AtSteadyFramesOf40MsSetsThirteenPositionsAndEndsInTheFourteenthStep) {
  PanelLevel level("Playground", kSteadyFrame);
  auto& pause = level.Get<game::PanelPause>("Canvas/PanelPause");
  sb::GameObject& body = level.Body("PanelPause");
  // Read before the first show, this is the off-screen place that the hide must return to.
  const sb::Vec3 hidden = body.LocalPosition();
  pause.ShowPanel();
  // 20 frames of 0.04 s are 0.8 s, enough for the half-second slide and its end step.
  level.Frames(20);
  ASSERT_EQ(body.LocalPosition(), sb::Vec3(0, 0, 0));

  pause.HidePanel();  // step 1 runs inside the call
  std::vector<sb::Vec3> positions{body.LocalPosition()};
  // Step 1 is already stored, so each frame adds the next one and positions[n - 1] holds step n.
  for (int step = 2; step <= 13; ++step) {
    level.Frames(1);
    positions.push_back(body.LocalPosition());
  }
  for (int step = 1; step <= 13; ++step) {
    // Step 12 is at 0.48 / 0.5 = 0.96 of the way; step 13 would be at 1.04 and is capped to 1,
    // which is why thirteen steps set a position.
    const float t = std::min(1.f, 0.04f * step / 0.5f);
    EXPECT_NEAR(positions[step - 1].y, hidden.y * t, 0.5f) << "step " << step;
  }
  EXPECT_EQ(positions[12], hidden) << "the 13th step lands exactly at the end";
  EXPECT_NE(positions[11], hidden);
  EXPECT_TRUE(body.activeSelf()) << "the end notice waits for the 14th step";
  level.Frames(1);
  EXPECT_FALSE(body.activeSelf());
  EXPECT_FALSE(FadeOf(level, "PanelPause").enabled());
}

TEST(PanelSlide, AFrameLongerThanTheSlideJumpsToTheEndAndEndsInTheNextFrame) {
  PanelLevel level;
  auto& pause = level.Get<game::PanelPause>("Canvas/PanelPause");
  sb::GameObject& body = level.Body("PanelPause");
  const sb::Vec3 hidden = body.LocalPosition();
  pause.ShowPanel();
  level.Frames(60);
  // The step inside HidePanel uses the length of the frame already running, so that frame has to
  // be the long one: 0.6 / 0.5 is capped to 1 and the body lands within the call.
  level.Frames(1, 0.6);
  pause.HidePanel();
  EXPECT_EQ(body.LocalPosition(), hidden);
  EXPECT_TRUE(body.activeSelf());
  level.Frames(1, 0.6);
  EXPECT_FALSE(body.activeSelf());
}

// Shown while the game stands still: only the panels that pause the game animate.
struct StillCase {
  // Names the object under Canvas and also becomes the test's suffix, so it must be unique and
  // made of letters, digits or underscores.
  const char* panel;
  void (*show)(PanelLevel&);
  // True for a panel that animates in real time and so moves at time scale 0.
  bool slides;
};
// A case reads as its name in test lists and ctest's names, not as its bytes (which hold
// addresses, and so differ from build to build).
void PrintTo(const StillCase& c, std::ostream* os) { *os << c.panel; }

class PanelAtTimeScaleZero : public testing::TestWithParam<StillCase> {};

TEST_P(PanelAtTimeScaleZero, SlidesInOnlyIfItAnimatesInRealTime) {
  PanelLevel level;
  sb::GameObject& body = level.Body(GetParam().panel);
  // Set for every panel before the show, since some of them don't stop the game themselves.
  level.engine().time().SetTimeScale(0);
  GetParam().show(level);
  // Taken after the show call, so it already includes the first step.
  const sb::Vec3 first = body.LocalPosition();
  level.Frames(60);
  EXPECT_EQ(level.engine().time().TimeScale(), 0.f);
  EXPECT_TRUE(body.activeSelf());
  if (GetParam().slides) {
    EXPECT_EQ(body.LocalPosition(), sb::Vec3(0, 0, 0));
    // The bound lies below both full alphas in use, 0.9 and 0.85.
    EXPECT_GT(FadeOf(level, GetParam().panel).color.a, 0.8f);
  } else {
    EXPECT_EQ(body.LocalPosition(), first) << "stands where its first step left it";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelAtTimeScaleZero,
    testing::Values(
        StillCase{"PanelPause", [](PanelLevel& l) { l.Get<game::PanelPause>("Canvas/PanelPause").ShowPanel(); }, true},
        StillCase{"PanelCheckPointVideo",
                  [](PanelLevel& l) { l.Get<game::PanelCheckPointVideo>("Canvas/PanelCheckPointVideo").ShowPanel(); },
                  true},
        StillCase{"PanelGameOver", [](PanelLevel& l) { l.Get<game::PanelGameOver>("Canvas/PanelGameOver").ShowPanel(); },
                  false},
        StillCase{"PanelLevelComplete",
                  [](PanelLevel& l) { l.Get<game::PanelLevelComplete>("Canvas/PanelLevelComplete").ShowPanel(); },
                  false},
        StillCase{"PanelCollectStar",
                  [](PanelLevel& l) { l.Get<game::PanelCollectStar>("Canvas/PanelCollectStar").ShowPanel(3); }, false}),
    [](const testing::TestParamInfo<StillCase>& info) { return std::string(info.param.panel); });

TEST(PanelSlide, AHideHalfwayThroughTheShowEndsHiddenWithItsBodyOff) {
  PanelLevel level;
  auto& gate = level.Get<game::PanelCollectStar>("Canvas/PanelCollectStar");
  sb::GameObject& body = level.Body("PanelCollectStar");
  sb::Image& fade = FadeOf(level, "PanelCollectStar");
  gate.ShowPanel(2);
  // 15 frames of 1/60 s are 0.25 s, half of the slide.
  level.Frames(15);
  gate.HidePanel();
  // One step of 1/60 s takes a thirtieth off 0.85, leaving about 0.822, although the show had not
  // yet reached its full alpha.
  EXPECT_NEAR(fade.color.a, 0.85f * (1 - (1.f / 60) / 0.5f), 1e-4f) << "the fade starts again from its full alpha";
  level.Frames(60);
  EXPECT_FALSE(body.activeSelf());
  EXPECT_FALSE(fade.gameObject().activeSelf());
  // This panel hides to the side, at x 2000, while the pause panel moves along y.
  EXPECT_EQ(body.LocalPosition(), sb::Vec3(2000, 0, 0));
}

// Shown again while its hide still slides out (pause, resume, pause again within half a
// second): the hide's end does not switch the body off under the new show.
struct AgainCase {
  const char* panel;
  void (*show)(PanelLevel&);
  void (*hide)(PanelLevel&);
  // The fade's full alpha, which the second show must reach again.
  float alpha;
  float timeScale;  // the pausing panels stop the game again
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AgainCase.
void PrintTo(const AgainCase& c, std::ostream* os) { *os << c.panel; }

class PanelShownAgain : public testing::TestWithParam<AgainCase> {};

TEST_P(PanelShownAgain, DuringItsHideEndsShown) {
  const AgainCase& c = GetParam();
  PanelLevel level;
  c.show(level);
  // 40 frames are about 0.67 s, so the first show is finished before the hide begins.
  level.Frames(40);
  c.hide(level);
  // With the step inside the call the hide has made 11 steps, about 0.18 s of its 0.5 s, so its
  // end is still to come.
  level.Frames(10);
  c.show(level);
  // The old hide would have ended about 20 frames into this wait; a notice left over from it would
  // have switched the body off by the checks below.
  level.Frames(60);
  sb::GameObject& body = level.Body(c.panel);
  EXPECT_TRUE(body.activeSelf());
  EXPECT_EQ(body.LocalPosition(), sb::Vec3(0, 0, 0));
  EXPECT_TRUE(FadeOf(level, c.panel).enabled());
  EXPECT_NEAR(FadeOf(level, c.panel).color.a, c.alpha, 1e-4f);
  EXPECT_EQ(level.engine().time().TimeScale(), c.timeScale);
}

// The last value is 0 for the two panels that stop the game and 1 for the two that let it run.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelShownAgain,
    testing::Values(
        AgainCase{"PanelPause", [](PanelLevel& l) { l.Get<game::PanelPause>("Canvas/PanelPause").ShowPanel(); },
                  [](PanelLevel& l) { l.Get<game::PanelPause>("Canvas/PanelPause").HidePanel(); }, 0.9f, 0},
        AgainCase{"PanelGameOver", [](PanelLevel& l) { l.Get<game::PanelGameOver>("Canvas/PanelGameOver").ShowPanel(); },
                  [](PanelLevel& l) { l.Get<game::PanelGameOver>("Canvas/PanelGameOver").HidePanel(); }, 0.9f, 1},
        AgainCase{"PanelCheckPointVideo",
                  [](PanelLevel& l) { l.Get<game::PanelCheckPointVideo>("Canvas/PanelCheckPointVideo").ShowPanel(); },
                  [](PanelLevel& l) { l.Get<game::PanelCheckPointVideo>("Canvas/PanelCheckPointVideo").HidePanel(); },
                  0.85f, 0},
        AgainCase{"PanelCollectStar",
                  [](PanelLevel& l) { l.Get<game::PanelCollectStar>("Canvas/PanelCollectStar").ShowPanel(3); },
                  [](PanelLevel& l) { l.Get<game::PanelCollectStar>("Canvas/PanelCollectStar").HidePanel(); }, 0.85f,
                  1}),
    [](const testing::TestParamInfo<AgainCase>& info) { return std::string(info.param.panel); });

class Fader : public testing::Test {
 protected:
  // Must stay the first member: the references below are looked up in it. Its constructor runs
  // frames until the cover is off, up to 300, so that the tests begin uncovered.
  PanelLevel level;
  game::FadeImage& fader = level.Get<game::FadeImage>("Canvas/FadeImage");
  sb::Image& cover = level.Get<sb::Image>("Canvas/FadeImage");
};

TEST_F(Fader, ASecondSetFadeDropsTheFirstOnesNotice) {
  int called = 0;
  fader.SetFade(true, [&] { ++called; });
  level.Frames(20);
  fader.SetFade(false);
  // Two seconds exceed what either fade needs, so a notice still pending from the first would have
  // run.
  level.Frames(120);
  EXPECT_EQ(called, 0);
  EXPECT_FALSE(cover.enabled());
}

// Two scene loads asked in a row: only the last one's notice runs, a full second after it.
TEST_F(Fader, TheLastCoveringFadeAskedForWins) {
  std::vector<std::string> loads;
  fader.SetFade(true, [&] { loads.push_back("menu"); });
  level.Frames(40);
  fader.SetFade(true, [&] { loads.push_back("Level_2"); });
  // 99 frames after the first call its own second is long over, so an empty list shows that its
  // notice was dropped, not merely late.
  level.Frames(59);
  EXPECT_TRUE(loads.empty()) << "the second fade starts again from clear";
  // The few extra frames leave room for the end step and for rounding in the sum of sixtieths.
  level.Frames(3);
  EXPECT_EQ(loads, std::vector<std::string>{"Level_2"});
}

TEST_F(Fader, CoversInOneSecondAndStaysCoveredAfterItsNotice) {
  std::vector<double> calledAt;
  fader.SetFade(true, [&] { calledAt.push_back(level.engine().time().GameTime()); });
  // Together with the step inside the call this makes 60 steps, one second in all, and the notice
  // must still be waiting.
  level.Frames(59);
  EXPECT_TRUE(calledAt.empty());
  level.Frames(3);
  ASSERT_EQ(calledAt.size(), 1u);
  EXPECT_TRUE(cover.enabled());
  EXPECT_EQ(cover.color.a, 1.f);
  level.Frames(60);
  EXPECT_EQ(calledAt.size(), 1u) << "called once";
}

TEST_F(Fader, UncoveringLetsTouchesThroughBeforeItsNotice) {
  fader.Black();
  // Starts as true so that a notice that never runs fails the test as well.
  bool enabledAtNotice = true;
  fader.SetFade(false, [&] { enabledAtNotice = cover.enabled(); });
  level.Frames(70);
  EXPECT_FALSE(enabledAtNotice);
  EXPECT_EQ(cover.color.a, 0.f);
}

TEST_F(Fader, CoveringAlwaysStartsClearEvenRightAfterBlack) {
  fader.Black();
  EXPECT_EQ(cover.color.a, 1.f);
  fader.SetFade(true);
  // Had the fade gone on from black, alpha would still be 1 here instead of about 0.017.
  EXPECT_NEAR(cover.color.a, (1.f / 60), 1e-4f) << "the first step starts from alpha 0";
}

TEST_F(Fader, StandsStillWhileTheGameIsPaused) {
  fader.SetFade(true);
  level.Frames(10);
  // 11 steps in, the fade is at about 0.18, so movement either way would show. The comparison
  // below is exact because no step may change the value.
  const float reached = cover.color.a;
  level.engine().time().SetTimeScale(0);
  level.Frames(60);
  EXPECT_EQ(cover.color.a, reached);
}

TEST_F(Fader, AlphaFadeIsKeptWithinZeroAndOne) {
  // The first element spells out std::pair to fix the list's type, so the others can be bare
  // braces. The last pair shows that a value within the range is kept unchanged.
  for (auto [written, kept] : {std::pair{1.5f, 1.f}, {-0.2f, 0.f}, {0.4f, 0.4f}}) {
    fader.AlphaFade(written);
    EXPECT_EQ(fader.AlphaFade(), kept) << written;
  }
}

}  // namespace
