#include "hazards/hazard_components.h"

#include "hazards/despawn_particle.h"
#include "hazards/enemy.h"
#include "hazards/enemy_object.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterHazardComponents(sb::ComponentRegistry& registry) {
  registry.Register<Enemy>("Enemy");
  registry.Register<EnemyObject>("EnemyObject");
  registry.Register<DespawnParticle>("DespawnParticle");
}

}  // namespace game
