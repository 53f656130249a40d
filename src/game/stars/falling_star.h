#pragma once
// A shooting star: flies straight along its own up axis while its picture spins, and goes
// back to the pool when its flight time is over.
#include "platform/scene/fields.h"

namespace game {

class RotationPortal;

class FallingStar : public sb::Component {
 public:
  float speed = 1;         // world units per second
  float m_time_left = 3;   // flight time, seconds
  float m_left_cooldown = 0;

  static void Fields(sb::FieldList<FallingStar>& f) {
    f("speed", &FallingStar::speed)("m_time_left", &FallingStar::m_time_left);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  RotationPortal* m_rotation_script = nullptr;  // on the child "star"
};

}  // namespace game
