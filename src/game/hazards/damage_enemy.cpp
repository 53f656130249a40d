/*
 * Listens for the restart event only while enabled. Damage and Restart both end in the pool, but
 * only Damage leaves a burst.
 */
#include "game/hazards/damage_enemy.h"

#include "game/core/game_events.h"
#include "platform/engine/engine.h"

namespace game {

void DamageEnemy::OnEnable() { engine().events().AddListener(events::kRestart, this, &DamageEnemy::Restart); }

void DamageEnemy::OnDisable() { engine().events().RemoveListener(events::kRestart, this, &DamageEnemy::Restart); }

void DamageEnemy::Damage() {
  // Spawned before the despawn, while this object still holds the place to burst at.
  if (m_anim_destory) engine().pool().Spawn(*m_anim_destory, gameObject().Position(), gameObject().Rotation());
  engine().pool().Despawn(&gameObject());
}

void DamageEnemy::Restart() { engine().pool().Despawn(&gameObject()); }

}  // namespace game
