/*
 * Filters entering colliders down to solid ones tagged "Enemy" and calls Damage on those carrying
 * a DamageEnemy.
 */
#include "game/hazards/destroyer_enemy_field.h"

#include "game/hazards/damage_enemy.h"
#include "platform/physics/collider_2d.h"

namespace game {

void DestroyerEnemyField::OnTriggerEnter2D(sb::Collider2D& other) {
  if (other.isTrigger || !other.gameObject().CompareTag("Enemy")) return;
  if (auto* damage = other.gameObject().GetComponent<DamageEnemy>()) damage->Damage();
}

}  // namespace game
