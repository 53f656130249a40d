/*
 * Death here means deactivation, not destruction: the inactive object itself blocks a second call,
 * and its position and rotation are read first to place the effect.
 */
#include "game/player/damage_player.h"

#include "game/audio/sound_manager.h"
#include "game/core/game_events.h"
#include "platform/engine/singleton.h"

namespace game {

void DamagePlayer::Damage() {
  sb::GameObject& ball = gameObject();
  if (!ball.ActiveInHierarchy()) return;
  if (m_anim_destory) engine().pool().Spawn(*m_anim_destory, ball.Position(), ball.Rotation());
  engine().events().Broadcast(events::kDestroyPlayer);
  ball.SetActive(false);
  if (auto* sound = sb::Singleton<SoundManager>(engine())) sound->PlaySound("MagicExplosion", 1);
}

}  // namespace game
