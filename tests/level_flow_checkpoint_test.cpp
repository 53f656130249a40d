#include <gtest/gtest.h>

#include <string>

#include "game/core/game_events.h"
#include "game/level/check_point.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_builder.h"
#include "game/player/damage_player.h"
#include "game/services/type_rewarded.h"
#include "ui_panel_fixture.h"
#include "support/test_engine.h"

namespace {

using testing_support::PanelLevel;
using State = game::CheckPoint::State;

constexpr int kSecond = 60;
// The rewarded video loads within the level's first second and lasts half a second; a viewer
// closes each card soon, a video after its reward.
constexpr const char* kVideoReady =
    R"({"adLoadSeconds": 0.2, "interstitialLoads": ["no_fill"], "rewardedLength": 0.5, "viewerCloseAfter": [1]})";

// Level_2, with its checkpoint on the ledge the teleport leads to.
class CheckPointLevel {
 public:
  // The ads are up from the game's first screens on.
  CheckPointLevel() : level("Level_2", 1.0 / 60, kVideoReady) { level.run.Ads(); }

  sb::GameObject& Ball() {
    sb::GameObject* ball = testing_support::FindRootTagged(level.run->world(), "Player");
    if (!ball) throw std::runtime_error("no ball");
    return *ball;
  }
  game::CheckPoint& Placed() { return level.Get<game::CheckPoint>("Map/Objects/CheckPoint"); }
  // A second checkpoint, from the same template, on the next ledge up.
  game::CheckPoint& Another() {
    auto tmpl = level.run->resources().Load<sb::ObjectTemplate>("Prefabs/Level/CheckPoint");
    return *sb::Instantiate(level.engine(), *tmpl, {8, -77, 0}, 0)->GetComponent<game::CheckPoint>();
  }
  // Drops the ball onto the checkpoint from beside it, as a roll along the ledge would.
  void RollInto(game::CheckPoint& checkpoint) {
    Ball().SetPosition(checkpoint.gameObject().Position() + sb::Vec3(-4, 0, 0));
    Ball().GetComponent<sb::Rigidbody2D>()->SetVelocity({0, 0});
    level.Frames(2);
    Ball().SetPosition(checkpoint.gameObject().Position());
    level.Frames(2);
  }
  void UntilTheRefresh() { level.Frames(5 * kSecond + 5); }
  void Die() {
    Ball().GetComponent<game::DamagePlayer>()->Damage();
    level.Frames(2 * kSecond);
  }
  void Replay() { level.run->events().Broadcast(game::events::kRestart); }
  bool Offered() { return level.Shown("PanelCheckPointVideo"); }

  PanelLevel level;
};

// Until the first refresh 5 seconds in, no checkpoint is offered, video or not.
TEST(CheckPoint, IsUnavailableForTheFirstFiveSeconds) {
  CheckPointLevel level;
  EXPECT_EQ(level.Placed().m_state, State::VIDEO_NOT_AVAILABLE);
  level.RollInto(level.Placed());
  EXPECT_EQ(level.level.Count(game::events::kShowPanelChP.name), 0);
  level.UntilTheRefresh();
  EXPECT_EQ(level.Placed().m_state, State::VIDEO_IS_AVAILABLE);
  EXPECT_EQ(level.Placed().m_sprite_renderer->sprite, level.Placed().m_sprite_is_available);
}

// Only a solid collider of the ball opens the offer: a trigger area tagged "Player" passing
// over the checkpoint does not.
TEST(CheckPoint, ATriggerAreaDoesNotOpenTheOffer) {
  CheckPointLevel level;
  level.UntilTheRefresh();
  sb::GameObject& probe = *level.level.run->world().CreateObject("Probe");
  probe.SetActive(false);
  probe.SetTag("Player");
  probe.AddComponent<sb::Rigidbody2D>()->gravityScale = 0;
  probe.AddComponent<sb::CircleCollider2D>()->isTrigger = true;
  const sb::Vec3 at = level.Placed().gameObject().Position();
  probe.SetPosition(at + sb::Vec3(-4, 0, 0));
  probe.SetActive(true);
  level.level.Frames(2);
  probe.SetPosition(at);
  level.level.Frames(2);
  EXPECT_EQ(level.level.Count(game::events::kShowPanelChP.name), 0);
  EXPECT_FALSE(level.Offered());
  level.RollInto(level.Placed());
  EXPECT_EQ(level.level.Count(game::events::kShowPanelChP.name), 1) << "the ball itself is offered it";
}

// The offer stops the game and slides in; "No, thanks" leaves the checkpoint untaken.
TEST(CheckPoint, TheOfferPausesAndDecliningLeavesItUntaken) {
  CheckPointLevel level;
  level.UntilTheRefresh();
  level.RollInto(level.Placed());
  EXPECT_EQ(level.level.Count(game::events::kShowPanelChP.name), 1);
  EXPECT_EQ(level.level.run->time().TimeScale(), 0);
  level.level.Frames(kSecond);
  EXPECT_TRUE(level.Offered());
  level.level.Press("Canvas/PanelCheckPointVideo/Panel/ButtonBack");
  level.level.Frames(kSecond);
  EXPECT_FALSE(level.Offered());
  EXPECT_EQ(level.level.run->time().TimeScale(), 1);
  EXPECT_EQ(level.Placed().m_state, State::VIDEO_IS_AVAILABLE);
  EXPECT_EQ(level.level.Count(game::events::kCheckPoint.name), 0);
}

// Watching the video takes the checkpoint: the next death brings the ball back there.
TEST(CheckPoint, TheVideoTakesItAndTheNextDeathRespawnsThere) {
  CheckPointLevel level;
  level.UntilTheRefresh();
  level.RollInto(level.Placed());
  level.level.Frames(kSecond);
  level.level.Press("Canvas/PanelCheckPointVideo/Panel/ButtonMove");
  ASSERT_TRUE(level.level.run.RunUntilReleased());
  level.level.Frames(kSecond);
  EXPECT_EQ(level.level.Count(game::events::kCheckPoint.name), 1);
  EXPECT_EQ(level.Placed().m_state, State::CHEKPOINT_TAKE);
  EXPECT_EQ(level.Placed().m_sprite_renderer->sprite, level.Placed().m_sprite_chekpoint_take);
  level.RollInto(level.Placed());
  EXPECT_EQ(level.level.Count(game::events::kShowPanelChP.name), 1) << "the taken checkpoint offers nothing";
  level.Die();
  level.Replay();
  EXPECT_EQ(level.Ball().Position(), level.Placed().gameObject().Position());
  EXPECT_TRUE(level.Ball().ActiveInHierarchy());
}

// Taking B makes A unavailable at once; restarts use B; A is offered again after a refresh.
TEST(CheckPoint, ASecondCheckpointTakesOverFromTheFirst) {
  CheckPointLevel level;
  game::CheckPoint& a = level.Placed();
  game::CheckPoint& b = level.Another();
  level.UntilTheRefresh();
  a.Take();
  b.Take();
  EXPECT_EQ(a.m_state, State::VIDEO_NOT_AVAILABLE);
  EXPECT_EQ(b.m_state, State::CHEKPOINT_TAKE);
  level.Die();
  level.Replay();
  EXPECT_EQ(level.Ball().Position(), b.gameObject().Position());
  level.UntilTheRefresh();
  EXPECT_EQ(a.m_state, State::VIDEO_IS_AVAILABLE);
  EXPECT_EQ(b.m_state, State::CHEKPOINT_TAKE);
}

}  // namespace
