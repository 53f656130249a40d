/*
 * Creates the ball from the saved skin at the spawner's position, announces it through the
 * kSetTrsfToCam event, and brings the same object back on each restart. Start has to run before
 * the first restart, because Restart uses m_player without a check.
 */
#include "level/spawner_player.h"

#include "core/game_events.h"
#include "core/saved_keys.h"
#include "platform/app/engine.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/scene_builder.h"

namespace game {

namespace {

constexpr const char* kSkinFolder = "Prefabs/Player/";

}  // namespace

void SpawnerPlayer::OnEnable() { engine().events().AddListener(events::kRestart, this, &SpawnerPlayer::Restart); }

void SpawnerPlayer::OnDisable() {
  engine().events().RemoveListener(events::kRestart, this, &SpawnerPlayer::Restart);
}

void SpawnerPlayer::Start() {
  sb::KeyValueStore& store = engine().store();
  // With nothing saved, m_curr_ball keeps the value it already had.
  if (store.HasKey(keys::kCurrBall)) m_curr_ball = store.GetString(keys::kCurrBall);
  MakeBall();
  engine().events().Broadcast(events::kSetTrsfToCam, m_player);
}

// A skin without a template (renamed, or from a newer version) falls back to the default ball.
void SpawnerPlayer::MakeBall() {
  sb::Resources& resources = engine().resources();
  auto skin = resources.TryLoad<sb::ObjectTemplate>(kSkinFolder + m_curr_ball);
  if (!skin) skin = resources.Load<sb::ObjectTemplate>(std::string(kSkinFolder) + keys::kCurrBallDefault);
  const float rotation = skin->data.value("rotation", 0.f);
  m_player = sb::Instantiate(engine(), *skin, gameObject().Position(), rotation);
}

void SpawnerPlayer::Restart() {
  // Moved before it is activated, so components enabled with it already see the starting position.
  m_player->SetPosition(gameObject().Position());
  m_player->SetActive(true);
  if (auto* body = m_player->GetComponent<sb::Rigidbody2D>()) {
    // The object is reused, so speed and spin from the last run would otherwise carry over.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
  engine().events().Broadcast(events::kSetTrsfToCam, m_player);
}

}  // namespace game
