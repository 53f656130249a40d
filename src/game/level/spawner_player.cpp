#include "game/level/spawner_player.h"

#include "game/core/game_events.h"
#include "game/core/saved_keys.h"
#include "game/level/check_point.h"
#include "platform/engine/engine.h"
#include "platform/engine/template_access.h"
#include "platform/physics/rigidbody_2d.h"

namespace game {

namespace {

constexpr const char* kSkinFolder = "Prefabs/Player/";

// The stored skin is only a name inside the skin folder; anything that would reach another
// folder is treated as a skin without a template.
bool IsPlainSkinName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

}  // namespace

void SpawnerPlayer::OnEnable() {
  engine().events().AddListener(events::kRestart, this, &SpawnerPlayer::Restart);
  engine().events().AddListener(events::kCheckPoint, this, &SpawnerPlayer::CheckPointTake);
}

void SpawnerPlayer::OnDisable() {
  engine().events().RemoveListener(events::kRestart, this, &SpawnerPlayer::Restart);
  engine().events().RemoveListener(events::kCheckPoint, this, &SpawnerPlayer::CheckPointTake);
}

void SpawnerPlayer::CheckPointTake(CheckPoint* ch) { m_curr_checkpoint = ch; }

void SpawnerPlayer::Start() {
  sb::KeyValueStore& store = engine().store();
  if (store.HasKey(keys::kCurrBall)) m_curr_ball = store.GetString(keys::kCurrBall);
  MakeBall();
  engine().events().Broadcast(events::kSetTrsfToCam, m_player);
}

// A skin without a template (renamed, or from a newer version) falls back to the default ball.
void SpawnerPlayer::MakeBall() {
  sb::Resources& resources = engine().resources();
  std::shared_ptr<const sb::ObjectTemplate> skin;
  if (IsPlainSkinName(m_curr_ball)) skin = resources.TryLoad<sb::ObjectTemplate>(kSkinFolder + m_curr_ball);
  if (!skin) skin = resources.Load<sb::ObjectTemplate>(std::string(kSkinFolder) + keys::kCurrBallDefault);
  m_player = sb::InstantiateAsAuthored(engine(), *skin, gameObject().Position());
  m_player_id = m_player->Id();
}

sb::GameObject* SpawnerPlayer::LiveBall() const {
  return m_player && engine().world().IsAlive(m_player, m_player_id) ? m_player : nullptr;
}

// A "Restart" before the first frame, or after the ball was destroyed, has no ball to bring back.
void SpawnerPlayer::Restart() {
  sb::GameObject* ball = LiveBall();
  if (!ball) return;
  ball->SetPosition(m_curr_checkpoint ? m_curr_checkpoint->gameObject().Position() : gameObject().Position());
  ball->SetActive(true);
  if (auto* body = ball->GetComponent<sb::Rigidbody2D>()) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
  engine().events().Broadcast(events::kSetTrsfToCam, ball);
}

}  // namespace game
