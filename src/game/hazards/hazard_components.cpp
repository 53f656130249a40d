/*
 * Ties the hazard classes to the names by which they are known as strings. One function fills the
 * component registry, the other gives the engine the methods that animations call by event name.
 * Both are templates over the concrete class, which is why the header of each hazard is included
 * here.
 */
#include "game/hazards/hazard_components.h"

#include "game/hazards/bullet_script.h"
#include "game/hazards/damage_enemy.h"
#include "game/hazards/despawn_particle.h"
#include "game/hazards/despawn_script.h"
#include "game/hazards/enemy.h"
#include "game/hazards/destroyer_enemy_field.h"
#include "game/hazards/enemy_move_to_point.h"
#include "game/hazards/enemy_object.h"
#include "game/hazards/portal.h"
#include "game/hazards/portal_ball.h"
#include "game/hazards/portal_ball_manager.h"
#include "game/hazards/road_track.h"
#include "game/hazards/rotation_portal.h"
#include "game/hazards/garland.h"
#include "game/hazards/gate.h"
#include "game/hazards/gun_script.h"
#include "game/hazards/laser_gun.h"
#include "game/hazards/laser_sight.h"
#include "game/hazards/mechanisms_debug_view.h"
#include "game/hazards/platform_move.h"
#include "game/hazards/preload_pool.h"
#include "game/hazards/saw.h"
#include "game/hazards/shaking_trees.h"
#include "game/hazards/simple_rotate.h"
#include "game/hazards/simple_toggle.h"
#include "game/hazards/spark2.h"
#include "game/hazards/spark2_trigger.h"
#include "game/hazards/spawner_enemy_ball.h"
#include "game/hazards/spike_anim_1.h"
#include "game/hazards/way_point.h"
#include "game/hazards/way_points_manager.h"
#include "platform/anim/animation_events.h"
#include "platform/scene/component_registry.h"

namespace game {

// The names are plain strings: renaming a class does not change its registered name, so the two
// have to be kept in step by hand. AbstractGunScript has no entry because its Shoot is pure
// virtual and no object of it can be made.
void RegisterHazardComponents(sb::ComponentRegistry& registry) {
  // Enemy reacts to a trigger being entered, EnemyObject to a solid collision.
  registry.Register<Enemy>("Enemy");
  registry.Register<EnemyObject>("EnemyObject");
  registry.Register<Portal>("Portal");
  registry.Register<PortalBall>("PortalBall");
  registry.Register<PortalBallManager>("PortalBallManager");
  registry.Register<RotationPortal>("RotationPortal");
  registry.Register<DespawnParticle>("DespawnParticle");
  registry.Register<EnemyMoveToPoint>("EnemyMoveToPoint");
  registry.Register<WayPoint>("WayPoint");
  registry.Register<WayPointsManager>("WayPointsManager");
  registry.Register<RoadTrack>("RoadTrack");
  registry.Register<Saw>("Saw");
  registry.Register<LaserGun>("LaserGun");
  registry.Register<LaserSight>("LaserSight");
  registry.Register<GunScript>("GunScript");
  registry.Register<BulletScript>("BulletScript");
  registry.Register<SpawnerEnemyBall>("SpawnerEnemyBall");
  // These two work as a pair: the field looks up DamageEnemy on whatever enters it.
  registry.Register<DamageEnemy>("DamageEnemy");
  registry.Register<DestroyerEnemyField>("DestroyerEnemyField");
  registry.Register<MechanismsDebugView>("MechanismsDebugView");
  registry.Register<Gate>("Gate");
  registry.Register<SimpleToggle>("SimpleToggle");
  registry.Register<Spark2Trigger>("Spark2Trigger");
  registry.Register<Spark2>("Spark2");
  registry.Register<SpikeAnim_1>("SpikeAnim_1");
  registry.Register<SimpleRotate>("SimpleRotate");
  registry.Register<ShakingTrees>("ShakingTrees");
  registry.Register<Garland>("Garland");
  registry.Register<PlatformMove>("PlatformMove");
  registry.Register<DespawnScript>("DespawnScript");
  registry.Register<PreloadPool>("PreloadPool");
}

// DespawnScript has no update of its own, so without its event here its objects would not return
// themselves to the pool. The event name "Despanw" is spelled like the method.
void RegisterHazardAnimationEvents(sb::Engine& engine) {
  sb::AddAnimationEvent<SpikeAnim_1>(engine, "KickEnd", &SpikeAnim_1::KickEnd);
  sb::AddAnimationEvent<DespawnScript>(engine, "Despanw", &DespawnScript::Despanw);
}

}  // namespace game
