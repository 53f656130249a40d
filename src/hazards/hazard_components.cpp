#include "hazards/hazard_components.h"

#include "hazards/bullet_script.h"
#include "hazards/damage_enemy.h"
#include "hazards/despawn_particle.h"
#include "hazards/enemy.h"
#include "hazards/destroyer_enemy_field.h"
#include "hazards/enemy_move_to_point.h"
#include "hazards/enemy_object.h"
#include "hazards/gun_script.h"
#include "hazards/laser_gun.h"
#include "hazards/saw.h"
#include "hazards/spawner_enemy_ball.h"
#include "hazards/way_point.h"
#include "hazards/way_points_manager.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterHazardComponents(sb::ComponentRegistry& registry) {
  registry.Register<Enemy>("Enemy");
  registry.Register<EnemyObject>("EnemyObject");
  registry.Register<DespawnParticle>("DespawnParticle");
  registry.Register<EnemyMoveToPoint>("EnemyMoveToPoint");
  registry.Register<WayPoint>("WayPoint");
  registry.Register<WayPointsManager>("WayPointsManager");
  registry.Register<Saw>("Saw");
  registry.Register<LaserGun>("LaserGun");
  registry.Register<GunScript>("GunScript");
  registry.Register<BulletScript>("BulletScript");
  registry.Register<SpawnerEnemyBall>("SpawnerEnemyBall");
  registry.Register<DamageEnemy>("DamageEnemy");
  registry.Register<DestroyerEnemyField>("DestroyerEnemyField");
}

}  // namespace game
