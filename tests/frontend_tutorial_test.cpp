#include <gtest/gtest.h>

#include <string>

#include "game/core/game_events.h"
#include "frontend_fixture.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/resources/resources.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene_builder.h"
#include "game/player/control_ball.h"
#include "game/player/damage_player.h"
#include "game/ui/frontend/tutorial_manager.h"
#include "support/test_engine.h"

namespace {

using testing_support::FrontEnd;
using State = game::TutorialManager::State;

constexpr const char* kPanel = "Tutorial/Canvas/PanelTutorial/Panel";
// A drag over 20 frames: the tests run 1 frame for the touch down and 21 more to get past the
// release, 22 in all.
const std::string kDrag = R"({"frame": 0, "drag": {"from": [270, 700], "to": [270, 400], "frames": 20}})";

// The tutorial as the first level places it, here in the Playground: its ball, its launch
// control and the same touches.
class Tutorial {
 public:
  Tutorial() {
    game.Load("Playground");
    auto tmpl = game->resources().Load<sb::ObjectTemplate>("Prefabs/UI/Tutorial");
    manager = sb::Instantiate(game.engine(), *tmpl, {0, 0, 0}, 0)->GetComponent<game::TutorialManager>();
    // Gives the new object one frame before a test reads its state.
    game.RunFrames(1);
  }
  State state() const { return manager->CurrentState(); }
  sb::GameObject& Finger() { return *manager->gameObject().Find("finger_touch"); }
  sb::GameObject* Ball() { return testing_support::FindRootTagged(game->world(), "Player"); }

  FrontEnd game;
  // Points into the scene that game holds and is not owned here; loading another scene would leave
  // it dangling.
  game::TutorialManager* manager = nullptr;
};

TEST(Tutorial, ShowsTheFingerAfterTwoSecondsAndIgnoresEarlierTouches) {
  Tutorial t;
  EXPECT_EQ(t.state(), State::BEGIN);
  // This touch is over after a few frames, well inside the first second. Had it counted, the state
  // would no longer be BEGIN at the next check.
  t.game.PlayTouches(R"({"frame": 0, "drag": {"from": [270, 700], "to": [270, 690], "frames": 2}})");
  t.game.RunSeconds(1);
  EXPECT_EQ(t.state(), State::BEGIN) << "a touch in the first 2 seconds does nothing";
  t.game.RunSeconds(1.05);
  EXPECT_EQ(t.state(), State::FINGER_SHOW);
  EXPECT_TRUE(t.Finger().GetComponent<sb::Animator>()->IsInState("finger_move"));
  t.game.RunSeconds(3);
  EXPECT_EQ(t.state(), State::FINGER_SHOW) << "it waits for the next touch";
  EXPECT_FALSE(t.game.IsShown(kPanel));
}

// Down hides the finger, up ends the hint; 3 seconds later the panel stops the game, slides
// in on real time, and its back button lets the game run again.
TEST(Tutorial, ThePanelFollowsThreeSecondsAfterTheReleaseAndPausesTheGame) {
  Tutorial t;
  t.game.RunSeconds(2.1);
  t.game.PlayTouches(kDrag);
  t.game.RunFrames(1);
  EXPECT_EQ(t.state(), State::TAP_AND_HOLD);
  EXPECT_FALSE(t.Finger().activeSelf());
  t.game.RunFrames(21);
  EXPECT_EQ(t.state(), State::END_TUTORIAL);
  // The checks at 2.9 and 3.1 seconds after the release bracket the 3-second delay.
  t.game.RunSeconds(2.9);
  EXPECT_FALSE(t.game.IsShown(kPanel));
  t.game.RunSeconds(0.2);
  ASSERT_TRUE(t.game.IsShown(kPanel));
  EXPECT_EQ(t.game->time().TimeScale(), 0);
  t.game.RunSeconds(0.6);
  EXPECT_EQ(t.game.Find(kPanel).LocalPosition(), sb::Vec3(0, 0, 0)) << "slid in while the game stands still";
  // Exact comparison of doubles works here because a stopped clock adds nothing at all.
  const double stopped = t.game->time().GameTime();
  t.game.RunSeconds(1);
  EXPECT_EQ(t.game->time().GameTime(), stopped);

  t.game.Tap(std::string(kPanel) + "/ButtonBack");
  EXPECT_EQ(t.game->time().TimeScale(), 1);
  t.game.RunSeconds(0.6);
  EXPECT_FALSE(t.game.IsShown(kPanel));
  EXPECT_GT(t.game->time().GameTime(), stopped);
}

TEST(Tutorial, TheLaunchControlGetsTheSameTouches) {
  Tutorial t;
  t.game.RunSeconds(2.1);
  sb::GameObject* ball = t.Ball();
  ASSERT_NE(ball, nullptr);
  // The ball must be resting on something first, or its height would change without a launch.
  ASSERT_TRUE(ball->GetComponent<game::ControlBall>()->m_grounded_on);
  const float start = ball->Position().y;
  t.game.PlayTouches(kDrag);
  // The touch takes about 22 of these frames, and the rest give the ball time to rise.
  t.game.RunFrames(40);
  EXPECT_EQ(t.state(), State::END_TUTORIAL);
  EXPECT_GT(ball->Position().y, start + 5) << "the drag launched the ball as well";
}

// A paused game (another pausing panel) holds the 3-second wait.
TEST(Tutorial, ThePanelWaitsWhileTheGameIsPaused) {
  Tutorial t;
  t.game.RunSeconds(2.1);
  t.game.PlayTouches(kDrag);
  t.game.RunFrames(22);
  t.game->time().SetTimeScale(0);
  // Longer than the whole wait, so a timer on real time would have shown the panel by now.
  t.game.RunSeconds(5);
  EXPECT_FALSE(t.game.IsShown(kPanel));
  t.game->time().SetTimeScale(1);
  t.game.RunSeconds(3.1);
  EXPECT_TRUE(t.game.IsShown(kPanel));
}

// A run that ends before the lesson's panel is due (the first drag kills the ball, or it
// finishes) holds that panel back while the run's own panel is up: two panels never stack.
// It follows the replay, once the run's panel has slid away.
TEST(Tutorial, ThePanelWaitsForTheReplayWhileTheRunsPanelIsUp) {
  struct Case {
    const char* what;
    std::string panel;
    void (*end)(Tutorial&);
  };
  const Case cases[] = {
      {"the drag kills the ball", "Level/Canvas/PanelGameOver/Panel",
       [](Tutorial& t) { t.Ball()->GetComponent<game::DamagePlayer>()->Damage(); }},
      {"the level is finished", "Level/Canvas/PanelLevelComplete/Panel",
       [](Tutorial& t) { t.game->events().Broadcast(game::events::kFinish); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tutorial t;
    t.game.RunSeconds(2.1);
    t.game.PlayTouches(kDrag);
    t.game.RunFrames(22);
    ASSERT_EQ(t.state(), State::END_TUTORIAL);
    c.end(t);
    t.game.RunSeconds(1.5);
    ASSERT_TRUE(t.game.IsShown(c.panel));
    t.game.RunSeconds(5);
    EXPECT_FALSE(t.game.IsShown(kPanel)) << "the lesson over the run's panel";
    EXPECT_EQ(t.game->time().TimeScale(), 1);

    t.game.Tap(c.panel + "/ButtonReplay");
    t.game.RunSeconds(0.4);
    EXPECT_FALSE(t.game.IsShown(kPanel)) << "while the run's panel slides away";
    t.game.RunSeconds(0.2);
    EXPECT_FALSE(t.game.IsShown(c.panel));
    EXPECT_TRUE(t.game.IsShown(kPanel));
    EXPECT_EQ(t.game->time().TimeScale(), 0);
  }
}

bool HasTutorial(FrontEnd& game) {
  for (const auto& root : game->world().Roots())
    if (root->GetComponentInChildren<game::TutorialManager>(true)) return true;
  return false;
}

TEST(Tutorial, IsPlacedInTheFirstLevelOnly) {
  FrontEnd game("ru");
  game.Load("Level_1");
  EXPECT_TRUE(HasTutorial(game));
  // Loading in the same game also shows that the first level's tutorial does not carry over.
  game.Load("Level_2");
  EXPECT_FALSE(HasTutorial(game));
}

}  // namespace
