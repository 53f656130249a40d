#include "game/hazards/enemy.h"

#include "platform/physics/collider_2d.h"
#include "game/player/damage_player.h"

namespace game {

// The ball may carry trigger-only colliders (sensors); only its solid body counts.
void Enemy::OnTriggerEnter2D(sb::Collider2D& other) {
  if (other.isTrigger || !other.gameObject().CompareTag("Player")) return;
  if (auto* damage = other.gameObject().GetComponent<DamagePlayer>()) damage->Damage();
}

}  // namespace game
