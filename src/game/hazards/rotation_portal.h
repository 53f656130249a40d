#pragma once
// Spins its object about the view axis at a constant rate: the portals' art, falling stars.
#include "platform/scene/fields.h"

namespace game {

class RotationPortal : public sb::Component {
 public:
  float m_rotate_angle = 0;  // degrees per second, counter-clockwise

  static void Fields(sb::FieldList<RotationPortal>& f) { f("m_rotate_angle", &RotationPortal::m_rotate_angle); }

 protected:
  void Update() override;
};

}  // namespace game
