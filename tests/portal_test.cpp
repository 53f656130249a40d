#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/game_events.h"
#include "game/hazards/portal.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "game/player/control_ball.h"
#include "game/player/damage_player.h"
#include "game/level/spawner_player.h"
#include "ui_panel_fixture.h"
#include "support/test_engine.h"

namespace {

using testing_support::PanelLevel;

constexpr double kStep = 0.02;  // one physics step a frame
constexpr int kSecond = 50;
constexpr const char* kNoAds = R"({"interstitialLoads": ["no_fill"], "rewardedLoads": ["no_fill"]})";

// Level_1 played one physics step a frame, the ball about to enter the exit portal.
class ExitPortal {
 public:
  ExitPortal() : level("Level_1", kStep, kNoAds), fullScale(ImageScale()) {}

  sb::GameObject& Ball() {
    sb::GameObject* ball = testing_support::FindRootTagged(level.run->world(), "Player");
    if (!ball) throw std::runtime_error("no ball");
    return *ball;
  }
  sb::Rigidbody2D& Body() { return *Ball().GetComponent<sb::Rigidbody2D>(); }
  game::Portal& Portal() { return level.Get<game::Portal>("Map/Objects/Portal"); }
  sb::Vec2 Centre() { return sb::Vec2(level.Find("Map/Objects/Portal").Position()); }
  float ImageScale() { return Ball().Find("Image")->LocalScale().x; }
  bool ControlOn() { return Ball().GetComponent<game::ControlBall>()->m_is_emable_control; }
  // Sends the ball in from `offset` with `velocity`; returns once the portal holds it.
  void Enter(sb::Vec2 offset = {2.4f, 0}, sb::Vec2 velocity = {-30, 12}) {
    Ball().SetPosition(Centre() + offset);
    Body().SetVelocity(velocity);
    for (int i = 0; i < 10 && !Portal().HoldsBall(); ++i) level.Frames(1);
    ASSERT_TRUE(Portal().HoldsBall());
  }
  void Restart() { level.run->events().Broadcast(game::events::kRestart); }

  PanelLevel level;
  const float fullScale;  // the picture's scale in the ball's template
};

// Whatever its speed at the entry, the ball goes straight for the centre at the pull speed
// from the first step on.
TEST(ExitPortal, PullsTheBallStraightToTheCentreFromTheFirstStep) {
  ExitPortal portal;
  portal.Enter({2.4f, 0.3f}, {-40, 25});
  EXPECT_EQ(portal.level.Count(game::events::kDisableControl.name), 1);
  EXPECT_EQ(portal.Body().gravityScale, 0);
  for (int step = 0; step < 20; ++step) {
    const sb::Vec2 d = portal.Centre() - sb::Vec2(portal.Ball().Position());
    portal.level.Frames(1);
    const sb::Vec2 v = portal.Body().velocity();
    if (d.Magnitude() < 0.1f) break;
    // Set before the step, then damped by the ball's linear drag in it.
    const float damped = portal.Portal().m_gravity_factor / (1 + kStep * portal.Body().linearDrag);
    EXPECT_NEAR(v.Magnitude(), damped, 1e-3f) << "step " << step;
    EXPECT_NEAR(sb::Vec2::Dot(v.Normalized(), d.Normalized()), 1, 1e-4f) << "step " << step;
  }
}

// Full size while the squared distance is above twice the radius, then scaled by it.
TEST(ExitPortal, ShrinksThePictureInsideTwiceTheRadiusOfSquaredDistance) {
  ExitPortal portal;
  const float twiceRadius = 2 * portal.Portal().m_body->radius;
  portal.Enter();
  bool sawFull = false, sawShrunk = false;
  for (int step = 0; step < 2 * kSecond; ++step) {
    const float d2 = (portal.Centre() - sb::Vec2(portal.Ball().Position())).SqrMagnitude();
    portal.level.Frames(1);
    const float expected = d2 > twiceRadius ? portal.fullScale : portal.fullScale * d2 / twiceRadius;
    EXPECT_NEAR(portal.ImageScale(), expected, 1e-3f) << "step " << step << ", squared distance " << d2;
    (d2 > twiceRadius ? sawFull : sawShrunk) = true;
  }
  EXPECT_TRUE(sawFull && sawShrunk);
}

TEST(ExitPortal, FinishesOneAndAHalfSecondsAfterTheEntryAndAReplayGivesTheBallBack) {
  ExitPortal portal;
  portal.Enter();
  portal.level.Frames(75 - 2);
  EXPECT_EQ(portal.level.Count(game::events::kFinish.name), 0);
  portal.level.Frames(2);
  EXPECT_EQ(portal.level.Count(game::events::kFinish.name), 1);
  portal.level.Frames(kSecond);
  EXPECT_TRUE(portal.Portal().HoldsBall()) << "held while the complete panel shows";
  portal.Restart();
  EXPECT_EQ(portal.level.Count(game::events::kEnableControl.name), 1);
  EXPECT_EQ(portal.Body().gravityScale, 9) << "the gravity it had at the entry";
  EXPECT_EQ(portal.ImageScale(), portal.fullScale);
  EXPECT_TRUE(portal.ControlOn());
  portal.Restart();
  EXPECT_EQ(portal.level.Count(game::events::kEnableControl.name), 1) << "an idle portal sends nothing";
}

// A replay from the pause panel within the 1.5 seconds: the finish belonged to the last run.
TEST(ExitPortal, AReplayBeforeTheFinishDropsIt) {
  ExitPortal portal;
  portal.Enter();
  portal.level.Frames(kSecond / 2);
  portal.Restart();
  portal.level.Frames(3 * kSecond);
  EXPECT_EQ(portal.level.Count(game::events::kFinish.name), 0);
  EXPECT_FALSE(portal.Portal().HoldsBall());
  EXPECT_TRUE(portal.ControlOn());
}

// The ball destroyed while drawn in never finishes the level; after the replay it can be
// launched again, whichever of the spawner and the portal hears "Restart" first.
TEST(ExitPortal, LetsGoOfABallDestroyedInsideIt) {
  for (const bool portalLast : {false, true}) {
    SCOPED_TRACE(portalLast ? "the portal hears the replay last" : "the spawner hears the replay last");
    ExitPortal portal;
    // Switching a component off and on moves its handlers to the end of the listeners.
    sb::Component& last = portalLast ? static_cast<sb::Component&>(portal.Portal())
                                     : *portal.level.Find("Map/Objects/SpawnerPlayer").GetComponent<game::SpawnerPlayer>();
    last.SetEnabled(false);
    last.SetEnabled(true);
    portal.Enter();
    portal.level.Frames(kSecond / 2);
    portal.Ball().GetComponent<game::DamagePlayer>()->Damage();
    portal.level.Frames(2 * kSecond);
    EXPECT_EQ(portal.level.Count(game::events::kFinish.name), 0);
    EXPECT_FALSE(portal.Portal().HoldsBall());
    portal.Restart();
    EXPECT_TRUE(portal.Ball().ActiveInHierarchy());
    EXPECT_TRUE(portal.ControlOn());
    EXPECT_EQ(portal.Body().gravityScale, 9);
    EXPECT_EQ(portal.ImageScale(), portal.fullScale);
  }
}

}  // namespace
