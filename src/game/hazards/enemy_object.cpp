/*
 * Passes a collision with an object tagged "Player" to its DamagePlayer; other objects, or one
 * without that component, are ignored.
 */
#include "game/hazards/enemy_object.h"

#include "platform/physics/collision_2d.h"
#include "platform/scene/game_object.h"
#include "game/player/damage_player.h"

namespace game {

void EnemyObject::OnCollisionEnter2D(const sb::Collision2D& collision) {
  sb::GameObject* other = collision.gameObject;
  if (!other || !other->CompareTag("Player")) return;
  if (auto* damage = other->GetComponent<DamagePlayer>()) damage->Damage();
}

}  // namespace game
