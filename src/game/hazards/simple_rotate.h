#pragma once
// Turns its body at a constant rate, from 0 degrees whatever its placed rotation.
#include "platform/scene/fields.h"

namespace sb {
class Rigidbody2D;
}

namespace game {

class SimpleRotate : public sb::Component {
 public:
  float m_speed_rotate = 1;  // degrees per second; negative turns clockwise
  float m_current_angle = 0;

  static void Fields(sb::FieldList<SimpleRotate>& f) { f("m_speed_rotate", &SimpleRotate::m_speed_rotate); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  sb::Rigidbody2D* m_rb2d = nullptr;
};

}  // namespace game
