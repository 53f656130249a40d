// The panels of a level: pause, game over, level complete and the star gate, driven by
// presses on their buttons and by the game's events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_events.h"
#include "game/core/saved_keys.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/engine/singleton.h"
#include "game/services/appodeal_manager.h"
#include "game/services/type_rewarded.h"
#include "game/ui/panel_collect_star.h"
#include "game/ui/panel_game_over.h"
#include "game/ui/panel_level_complete.h"
#include "game/ui/panel_pause.h"
#include "ui_panel_fixture.h"

namespace {

using testing_support::PanelLevel;

constexpr int kHalfSecond = 30;  // frames at 60 per second
constexpr int kSlide = 40;       // a slide and its end, with a margin

// These helpers look the panel up by its scene path on each call, so a test holds no reference of
// its own from one step to the next.
game::PanelPause& Pause(PanelLevel& level) { return level.Get<game::PanelPause>("Canvas/PanelPause"); }
game::PanelGameOver& GameOver(PanelLevel& level) { return level.Get<game::PanelGameOver>("Canvas/PanelGameOver"); }
game::PanelLevelComplete& Complete(PanelLevel& level) {
  return level.Get<game::PanelLevelComplete>("Canvas/PanelLevelComplete");
}
float TimeScale(PanelLevel& level) { return level.engine().time().TimeScale(); }
void Broadcast(PanelLevel& level, const char* event) { level.engine().events().Broadcast(event); }
// Broadcasts the reward report by hand, so a test can choose its type and its frame without
// loading or playing a video.
void ReportVideo(PanelLevel& level, game::TypeRewarded type) {
  level.engine().events().Broadcast(game::events::kRVF, 1, std::string("Reward"), type);
}

TEST(PanelPause, StopsTheGameAndShowsTheLevelNumber) {
  PanelLevel level;
  level.SetLevel(7);
  Pause(level).ShowPanel();
  EXPECT_EQ(TimeScale(level), 0.f);
  // The time scale is already 0 here, yet the body still has to arrive at the origin within these
  // 40 frames. A slide that ran on scaled time would never move and the next checks would fail.
  level.Frames(kSlide);
  EXPECT_TRUE(level.Shown("PanelPause"));
  EXPECT_EQ(level.Body("PanelPause").LocalPosition(), sb::Vec3(0, 0, 0));
  EXPECT_EQ(level.Get<sb::Text>("Canvas/PanelPause/Panel/TextLevel").text, "Level 7");
}

// After a death the game over panel has the screen until the level restarts or finishes.
struct BlockCase {
  const char* name;
  // Broadcast in this order before the panel is asked to open, so the last entries decide whether
  // a death is still pending.
  std::vector<const char*> events;
  // Stands for two results at once: whether the panel is shown and whether the time scale drops to
  // 0.
  bool opens;
};
// A case reads as its name in test lists and ctest's names, not as its bytes (which hold
// addresses, and so differ from build to build).
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class PanelPauseBlock : public testing::TestWithParam<BlockCase> {};

// A refused panel must leave the time scale at 1. Stopping the game without showing the panel
// would leave the player no button to start it again, so both are checked in each case.
TEST_P(PanelPauseBlock, OpensOnlyWhenNoDeathIsPending) {
  PanelLevel level;
  for (const char* event : GetParam().events) Broadcast(level, event);
  Pause(level).ShowPanel();
  EXPECT_EQ(level.Shown("PanelPause"), GetParam().opens);
  EXPECT_EQ(TimeScale(level), GetParam().opens ? 0.f : 1.f);
}

// A death alone blocks the panel, and either a restart or a finish after it lifts the block. The
// finish without a death shows that finishing is no block of its own.
INSTANTIATE_TEST_SUITE_P(
    Events, PanelPauseBlock,
    testing::Values(BlockCase{"Fresh", {}, true}, BlockCase{"AfterADeath", {game::events::kDestroyPlayer}, false},
                    BlockCase{"AfterADeathAndRestart", {game::events::kDestroyPlayer, game::events::kRestart}, true},
                    BlockCase{"AfterADeathAndFinish", {game::events::kDestroyPlayer, game::events::kFinish}, true},
                    BlockCase{"AfterAFinish", {game::events::kFinish}, true}),
    [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST(PanelPause, ResumeGivesTheGameBackAtOnceWhileTheBodySlidesOut) {
  PanelLevel level;
  Pause(level).ShowPanel();
  level.Frames(kSlide);
  level.Press("Canvas/PanelPause/Panel/ButtonPlay");
  EXPECT_EQ(TimeScale(level), 1.f);
  EXPECT_TRUE(level.Shown("PanelPause")) << "still sliding out";
  // While the body slides out the other buttons must not take presses, or a quick second press
  // could restart a level that was just resumed.
  EXPECT_FALSE(level.Get<sb::Button>("Canvas/PanelPause/Panel/ButtonReplay").interactable);
  level.Frames(kSlide);
  EXPECT_FALSE(level.Shown("PanelPause"));
  // Counts cannot be negative, so a sum of 0 means that neither event was sent: resuming neither
  // restarts the level nor leaves it.
  EXPECT_EQ(level.Count(game::events::kRestart.name) + level.Count(game::events::kLoadScene.name), 0);
}

// Back and Replay give the time back before their event, so the fader (scaled time) can run.
struct WayOut {
  const char* button;
  const char* event;
};
void PrintTo(const WayOut& c, std::ostream* os) { *os << c.button; }

class PanelWayOut : public testing::TestWithParam<WayOut> {};

// One press must give one event, even though the panel goes on sliding out for some frames after
// it.
TEST_P(PanelWayOut, BroadcastsItsEventOnceWithTheGameRunning) {
  PanelLevel level;
  Pause(level).ShowPanel();
  level.Frames(kSlide);
  level.Press(std::string("Canvas/PanelPause/Panel/") + GetParam().button);
  // An assertion that ends the test, because the loop below checks nothing when the event is
  // absent and would pass silently.
  ASSERT_EQ(level.Count(GetParam().event), 1);
  // The time scale is taken from the recorded event and not from the engine after the press. A
  // panel that sent its event first and restored the time afterwards would end at 1 as well, but
  // fail here.
  for (const auto& e : level.events) {
    if (e.name == GetParam().event) {
      EXPECT_EQ(e.timeScale, 1.f);
    }
  }
  level.Frames(kSlide);
  EXPECT_FALSE(level.Shown("PanelPause"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PanelWayOut,
                         testing::Values(WayOut{"ButtonBack", game::events::kLoadScene},
                                         WayOut{"ButtonReplay", game::events::kRestart}),
                         [](const testing::TestParamInfo<WayOut>& info) { return std::string(info.param.button); });

TEST(PanelPause, BackAsksForTheMenu) {
  PanelLevel level;
  Pause(level).ShowPanel();
  level.Frames(kSlide);
  level.Press("Canvas/PanelPause/Panel/ButtonBack");
  ASSERT_EQ(level.Count(game::events::kLoadScene.name), 1);
  for (const auto& e : level.events) {
    if (e.name == game::events::kLoadScene) {
      // The whole argument list is compared, so the scene name has to be the only argument.
      EXPECT_EQ(e.args, nlohmann::json::array({"menu"}));
    }
  }
}

// A replay from the pause panel opened over a finished level's panel must not leave that
// panel over the new run.
TEST(PanelLevelComplete, HidesWhenTheLevelIsReplayedFromThePausePanelOverIt) {
  PanelLevel level;
  // The finish goes out before the panels open, as in play, and leaves the pause panel free to
  // open over the complete panel.
  Broadcast(level, game::events::kFinish);
  Complete(level).ShowPanel();
  level.Frames(kSlide);
  Pause(level).ShowPanel();
  level.Frames(kSlide);
  level.Press("Canvas/PanelPause/Panel/ButtonReplay");
  level.Frames(kSlide);
  EXPECT_FALSE(level.Shown("PanelLevelComplete"));
  EXPECT_FALSE(level.Shown("PanelPause"));
  // The fade is an image apart from the body. Left enabled, it would still cover the new run after
  // the panel itself is gone.
  EXPECT_FALSE(level.Get<sb::Image>("Canvas/PanelLevelComplete/Fade").enabled());
}

// The restart reaches the panel while it is closed. Its answer to the event must not start a slide
// that brings it into view.
TEST(PanelLevelComplete, AHiddenPanelStaysHiddenOnRestart) {
  PanelLevel level;
  Broadcast(level, game::events::kRestart);
  level.Frames(kSlide);
  EXPECT_FALSE(level.Shown("PanelLevelComplete"));
}

// Each button gets a level of its own, since a press hides the panel and the next button would
// have nothing to be pressed on. The button's name is added to each check because the three cases
// share one test.
TEST(PanelLevelComplete, ReplayAndBackHideItAndSayWhereToGo) {
  for (auto [button, event] : {std::pair{"ButtonReplay", game::events::kRestart.name},
                               std::pair{"ButtonBack", game::events::kLoadScene.name},
                               std::pair{"ButtonNext", game::events::kNextScene.name}}) {
    PanelLevel level;
    // No stars are stored, so ButtonNext can send its event only because level 3 has no star gate.
    level.SetLevel(3);
    Complete(level).ShowPanel();
    level.Frames(kSlide);
    level.Press(std::string("Canvas/PanelLevelComplete/Panel/") + button);
    EXPECT_EQ(level.Count(event), 1) << button;
    level.Frames(kSlide);
    EXPECT_FALSE(level.Shown("PanelLevelComplete")) << button;
  }
}

// The star gate after the last level of a world: 70 percent of the stars so far.
struct GateCase {
  const char* name;
  int level;
  int starsPerLevel;  // stored for every level up to `level`, the last one gets `lastStars`
  // A negative value stores nothing for the last level, which differs from storing 0: the key is
  // then missing altogether.
  int lastStars;
  bool passes;
  // The text expected in TextStarNeed; it is not read when the gate passes, so those cases leave
  // it empty.
  const char* missing;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class StarGateOnNext : public testing::TestWithParam<GateCase> {};

// Follows a refusal through to a second one. The first press on ButtonNext must send no event and
// open the gate panel over the complete panel; the gate's own ButtonBack must close only the gate,
// so that ButtonNext can be pressed again.
TEST_P(StarGateOnNext, PassesOrTellsHowManyStarsAreMissing) {
  const GateCase& c = GetParam();
  PanelLevel level;
  level.SetLevel(c.level);
  // Fills the levels before the current one. For level 15 with 2 stars each that is 14 * 2 = 28,
  // and a last level of 3 brings the sum to 31.
  for (int i = 1; i < c.level; ++i) level.engine().store().SetInt(game::keys::StarLevelKey(i), c.starsPerLevel);
  if (c.lastStars >= 0) level.engine().store().SetInt(game::keys::StarLevelKey(c.level), c.lastStars);
  Complete(level).ShowPanel();
  level.Frames(kSlide);
  level.Press("Canvas/PanelLevelComplete/Panel/ButtonNext");
  level.Frames(kSlide);
  // Exactly one of two things happens: the next scene is asked for and the complete panel hides,
  // or it stays with the gate panel shown as well.
  EXPECT_EQ(level.Count(game::events::kNextScene.name), c.passes ? 1 : 0);
  EXPECT_EQ(level.Shown("PanelLevelComplete"), !c.passes);
  EXPECT_EQ(level.Shown("PanelCollectStar"), !c.passes);
  if (!c.passes) {
    EXPECT_EQ(level.Get<sb::Text>("Canvas/PanelCollectStar/Panel/TextStarNeed").text, c.missing);
    // The button has to stay usable under the gate panel, since it is the only one here that asks
    // the gate again.
    EXPECT_TRUE(level.Get<sb::Button>("Canvas/PanelLevelComplete/Panel/ButtonNext").interactable);
    level.Press("Canvas/PanelCollectStar/Panel/ButtonBack");
    level.Frames(kSlide);
    EXPECT_FALSE(level.Shown("PanelCollectStar"));
    // The second press counts the stars afresh. A count added to the earlier one would reach 28 +
    // 28 and let the level pass.
    level.Press("Canvas/PanelLevelComplete/Panel/ButtonNext");
    level.Frames(kSlide);
    EXPECT_TRUE(level.Shown("PanelCollectStar")) << "asks again with the same count";
    EXPECT_EQ(level.Get<sb::Text>("Canvas/PanelCollectStar/Panel/TextStarNeed").text, c.missing);
  }
}

// 14 levels of 2 stars hold 28; level 15 itself has no record yet (a missing key counts 0).
INSTANTIATE_TEST_SUITE_P(Levels, StarGateOnNext,
                         testing::Values(GateCase{"Level15With28Stars", 15, 2, -1, false, "3"},
                                         GateCase{"Level15With31Stars", 15, 2, 3, true, ""},
                                         GateCase{"Level14IsNoGate", 14, 0, -1, true, ""},
                                         GateCase{"Level29IsNoGate", 29, 0, -1, true, ""}),
                         [](const testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

// Checks the gate's arithmetic directly, without stored stars or a press: the return value says
// whether the gate passes, and the last argument receives the number of stars still needed.
TEST(PanelCollectStar, CheckCollectStarTable) {
  PanelLevel level;
  const auto& gate = level.Get<game::PanelCollectStar>("Canvas/PanelCollectStar");
  struct Row {
    int collect, max;
    bool passes;
    int residue;
  };
  // The share is rounded down: 70 percent of 45 is 31.5, so 31 passes and 28 lacks 3; 70 percent
  // of 3 is 2.1, so 0 lacks 2. With 40 of 45 the residue is 0 and not negative.
  for (Row row : {Row{31, 45, true, 0}, Row{28, 45, false, 3}, Row{40, 45, true, 0}, Row{0, 3, false, 2}}) {
    // Starts at a value no row expects, so a call that leaves the residue unwritten when the gate
    // passes is caught.
    int residue = -1;
    EXPECT_EQ(gate.CheckCollectStar(row.collect, row.max, residue), row.passes) << row.collect << " of " << row.max;
    EXPECT_EQ(residue, row.residue) << row.collect << " of " << row.max;
  }
}

TEST(PanelGameOver, ReplayHidesItAndRestartsTheLevel) {
  PanelLevel level;
  GameOver(level).ShowPanel();
  level.Frames(kSlide);
  level.Press("Canvas/PanelGameOver/Panel/ButtonReplay");
  EXPECT_EQ(level.Count(game::events::kRestart.name), 1);
  level.Frames(kSlide);
  EXPECT_FALSE(level.Shown("PanelGameOver"));
}

TEST(PanelGameOver, ASkipVideoSavesAndMovesOnOneSecondLater) {
  // No interstitial on the way to level 1, which would hold the game under its card.
  PanelLevel level("Playground", 1.0 / 60, R"({"interstitialLoads": ["no_fill"]})");
  GameOver(level).ShowPanel();
  level.Frames(kSlide);
  // The log is emptied after the panel has opened, so the exact list compared below holds only
  // what the report sets off.
  level.ForgetEvents();
  ReportVideo(level, game::TypeRewarded::NEXT_SCENE);
  // 58 frames, two short of the second; the 4 frames further down make 62, two past it. The margin
  // on both sides allows for a frame of rounding.
  level.Frames(2 * kHalfSecond - 2);
  EXPECT_EQ(level.Count(game::events::kSaveProgress.name), 0);
  EXPECT_TRUE(level.Shown("PanelGameOver")) << "stays while the second passes";
  level.Frames(4);
  std::vector<std::string> names = level.Names();
  // The report was broadcast by the test itself, so it is taken out before the panel's own events
  // are compared.
  std::erase(names, game::events::kRVF);
  // The order matters as well as the names: progress has to be saved before the next scene is
  // asked for.
  EXPECT_EQ(names, (std::vector<std::string>{game::events::kSaveProgress.name, game::events::kNextScene.name}));
  ASSERT_TRUE(level.run.RunUntilReleased(10)) << "an interstitial on the way to the next level closes";
  level.Frames(kSlide);
  EXPECT_FALSE(level.Shown("PanelGameOver"));
}

// Both rewards arrive through the same event, and only the type tells them apart. The 120 frames
// are twice the wait of a skip, so a panel that ignored the type would have moved on by then.
TEST(PanelGameOver, ACheckpointVideoDoesNotMoveOn) {
  PanelLevel level;
  GameOver(level).ShowPanel();
  ReportVideo(level, game::TypeRewarded::TAKE_CHECKPOINT);
  level.Frames(4 * kHalfSecond);
  EXPECT_EQ(level.Count(game::events::kSaveProgress.name) + level.Count(game::events::kNextScene.name), 0);
  EXPECT_TRUE(level.Shown("PanelGameOver"));
}

// A skip reported just before a replay belongs to the run that ended.
TEST(PanelGameOver, AReplayWithinTheSkipsSecondDropsIt) {
  PanelLevel level;
  GameOver(level).ShowPanel();
  level.Frames(kSlide);
  ReportVideo(level, game::TypeRewarded::NEXT_SCENE);
  // Halfway through the skip's second, so the report has been taken in but has not yet acted.
  level.Frames(kHalfSecond);
  // Sent as an event and not by the panel's own button, so dropping the skip has to hang on the
  // restart itself, wherever it comes from.
  Broadcast(level, game::events::kRestart);
  // Runs well past the moment at which the dropped skip would have saved and moved on.
  level.Frames(4 * kHalfSecond);
  EXPECT_EQ(level.Count(game::events::kSaveProgress.name) + level.Count(game::events::kNextScene.name), 0);
  EXPECT_FALSE(level.Shown("PanelGameOver")) << "a shown panel hides on the replay";
}

TEST(PanelGameOver, TheSkipButtonIsLeftOutOnLevelsThatRefuseIt) {
  // Of these three, 14 keeps the button while 15 and 29 lose it. This is not the star gate's rule,
  // which lets level 29 through without stars.
  for (int number : {14, 15, 29}) {
    PanelLevel level;
    level.SetLevel(number);
    GameOver(level).ShowPanel();
    EXPECT_EQ(level.Find("Canvas/PanelGameOver/Panel/ButtonMove").activeSelf(), number == 14) << number;
  }
}

// The local ads: rewarded videos that load in `seconds` with `fill`, half a second long,
// watched to their reward and closed.
std::string VideosThatLoadIn(double seconds, const char* fill = "fill") {
  return "{\"adLoadSeconds\": " + std::to_string(seconds) + ", \"rewardedLoads\": [\"" + fill +
         "\"], \"rewardedLength\": 0.5, \"viewerCloseAfter\": [0.6]}";
}

bool SkipInteractable(PanelLevel& level) {
  return level.Get<sb::Button>("Canvas/PanelGameOver/Panel/ButtonMove").interactable;
}

// The choice is made once for each opening: a video that becomes ready later does not wake the
// button, and only the next opening sees it.
TEST(PanelGameOver, TheSkipButtonTakesPressesOnlyWithAVideoReadyAsThePanelOpens) {
  PanelLevel level("Playground", 1.0 / 60, VideosThatLoadIn(0.5));
  GameOver(level).ShowPanel();
  EXPECT_FALSE(SkipInteractable(level)) << "the video only starts loading now";
  // Two seconds for a load of half a second, so the video is certainly there when the button is
  // looked at again.
  level.Frames(4 * kHalfSecond);
  ASSERT_TRUE(sb::Singleton<game::AppodealManager>(level.engine())->IsLoadedRewardedVideo());
  EXPECT_FALSE(SkipInteractable(level)) << "decided when the panel opened";
  // A press on the greyed button must do nothing. Had it started the ready video, a report would
  // be counted within the two seconds that follow.
  level.Press("Canvas/PanelGameOver/Panel/ButtonMove");
  level.Frames(4 * kHalfSecond);
  EXPECT_EQ(level.Count(game::events::kRVF.name), 0);

  // The panel is closed by a replay and opened again with the same video still waiting, which now
  // makes the button usable.
  level.Press("Canvas/PanelGameOver/Panel/ButtonReplay");
  level.Frames(kSlide);
  GameOver(level).ShowPanel();
  EXPECT_TRUE(SkipInteractable(level));
}

TEST(PanelGameOver, WithNoVideoToBeHadTheSkipButtonStaysGreyed) {
  PanelLevel level("Playground", 1.0 / 60, VideosThatLoadIn(0.1, "no_fill"));
  // Called for its effect alone: the manager is there before the panel opens and has a second in
  // which to load. Without this call, as in the test before, the first opening finds nothing
  // loaded.
  sb::Singleton<game::AppodealManager>(level.engine());
  level.Frames(2 * kHalfSecond);
  GameOver(level).ShowPanel();
  // By now the load has had ten times its 0.1 seconds, so the button is grey because there was no
  // video and not because one was late.
  EXPECT_FALSE(SkipInteractable(level));
}

// The whole skip: the video plays over the game, its report comes half a second after it
// starts, and a second later the level counts as passed and the next one is asked for.
TEST(PanelGameOver, AWatchedSkipVideoPassesTheLevel) {
  PanelLevel level("Playground", 1.0 / 60, VideosThatLoadIn(0.1));
  sb::Singleton<game::AppodealManager>(level.engine());
  level.Frames(2 * kHalfSecond);
  GameOver(level).ShowPanel();
  level.Frames(kSlide);
  // Ends the test here when no video is ready, since the press would then do nothing and the event
  // list would fail with no hint of the cause.
  ASSERT_TRUE(SkipInteractable(level));
  level.ForgetEvents();
  level.Press("Canvas/PanelGameOver/Panel/ButtonMove");
  // Six seconds, against about half a second for the report and one more for the skip, which
  // leaves time for the panel to slide out too.
  level.Frames(12 * kHalfSecond);
  std::vector<std::string> names = level.Names();
  // The closing of the video falls among the other events, and its place in the order is not what
  // this test is about.
  std::erase(names, game::events::kRewardedVideoClosed);
  EXPECT_EQ(names, (std::vector<std::string>{game::events::kRVF.name, game::events::kSaveProgress.name,
                                             game::events::kNextScene.name}));
  EXPECT_FALSE(level.Shown("PanelGameOver"));
}

}  // namespace
