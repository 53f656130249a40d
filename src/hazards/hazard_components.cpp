/*
 * Enters the hazard and mechanism types in the component registry under text names, and separately
 * lets animation clips call a method on two of them. The first step needs only the registry; the
 * second needs an engine that already holds the animation system, because that system keeps the
 * table of callable operations. The names are plain strings, so renaming a class or method in C++
 * leaves its registered name as it was until the string is changed too.
 */
#include "hazards/hazard_components.h"

#include "hazards/bullet_script.h"
#include "hazards/damage_enemy.h"
#include "hazards/despawn_particle.h"
#include "hazards/despawn_script.h"
#include "hazards/enemy.h"
#include "hazards/destroyer_enemy_field.h"
#include "hazards/enemy_move_to_point.h"
#include "hazards/enemy_object.h"
#include "hazards/portal.h"
#include "hazards/portal_ball.h"
#include "hazards/portal_ball_manager.h"
#include "hazards/road_track.h"
#include "hazards/rotation_portal.h"
#include "hazards/garland.h"
#include "hazards/gate.h"
#include "hazards/gun_script.h"
#include "hazards/laser_gun.h"
#include "hazards/laser_sight.h"
#include "hazards/mechanisms_debug_view.h"
#include "hazards/platform_move.h"
#include "hazards/preload_pool.h"
#include "hazards/saw.h"
#include "hazards/shaking_trees.h"
#include "hazards/simple_rotate.h"
#include "hazards/simple_toggle.h"
#include "hazards/spark2.h"
#include "hazards/spark2_trigger.h"
#include "hazards/spawner_enemy_ball.h"
#include "hazards/spike_anim_1.h"
#include "hazards/way_point.h"
#include "hazards/way_points_manager.h"
#include "platform/anim/animation_events.h"
#include "platform/scene/component_registry.h"

namespace game {

// The names repeat the class names exactly, down to the underscore in SpikeAnim_1. A new type
// needs both its header above and a line here.
void RegisterHazardComponents(sb::ComponentRegistry& registry) {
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

// Call it after AddAnimationSystem, since each line below fetches that system from the engine.
void RegisterHazardAnimationEvents(sb::Engine& engine) {
  // The animator looks for the operation on its own object, so a SpikeAnim_1 on a child would not
  // receive the event.
  sb::AddAnimationEvent<SpikeAnim_1>(engine, "KickEnd", &SpikeAnim_1::KickEnd);
  // The text must equal the event's function name in the controller file, letter for letter; with
  // no match the animator logs an error and calls nothing.
  sb::AddAnimationEvent<DespawnScript>(engine, "Despanw", &DespawnScript::Despanw);
}

}  // namespace game
