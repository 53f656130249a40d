#pragma once
// Sandbox component: plays its object's sound when it hits something hard enough, louder
// for harder hits.
#include "platform/scene/component_registry.h"

namespace sb {
class AudioSource;
}

namespace sandbox {

class ImpactSound : public sb::Component {
 public:
  float minSpeed = 2;   // relative speed below which a contact is silent
  float fullSpeed = 12;  // relative speed that plays at full volume

  static void Fields(sb::FieldList<ImpactSound>& f) {
    f("minSpeed", &ImpactSound::minSpeed)("fullSpeed", &ImpactSound::fullSpeed);
  }
  void OnCollisionEnter2D(const sb::Collision2D& collision) override;

 protected:
  void Awake() override;

 private:
  sb::AudioSource* m_source = nullptr;
};

}  // namespace sandbox
