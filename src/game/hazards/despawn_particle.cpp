/*
 * Polls the particle system every frame and despawns the object once it is no longer alive.
 */
#include "game/hazards/despawn_particle.h"

#include "platform/engine/engine.h"
#include "platform/render/particle_system.h"

namespace game {

void DespawnParticle::Awake() { m_particle_system = GetComponent<sb::ParticleSystem>(); }

void DespawnParticle::Update() {
  if (!m_particle_system->IsAlive()) engine().pool().Despawn(&gameObject());
}

}  // namespace game
