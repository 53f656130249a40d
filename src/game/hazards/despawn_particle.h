#pragma once
// Returns a pooled effect to the object pool once its particles have all died.
#include "platform/scene/component.h"

namespace sb {
class ParticleSystem;
}

namespace game {

class DespawnParticle : public sb::Component {
 protected:
  void Awake() override;
  void Update() override;

 private:
  sb::ParticleSystem* m_particle_system = nullptr;
};

}  // namespace game
