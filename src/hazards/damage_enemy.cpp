/*
 * Spawns the optional burst at the ball's own position and rotation first, then despawns the ball.
 */
#include "hazards/damage_enemy.h"

#include "platform/app/engine.h"

namespace game {

void DamageEnemy::Damage() {
  if (m_anim_destory) engine().pool().Spawn(*m_anim_destory, gameObject().Position(), gameObject().Rotation());
  engine().pool().Despawn(&gameObject());
}

}  // namespace game
