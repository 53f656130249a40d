#pragma once
// A faint line along a pulsed laser's path, so that the ball sees where the beam will be before
// it fires: on a child of the laser gun, drawn with the child's LineRenderer to where the beam
// would stop now.
#include "platform/scene/component.h"

namespace sb {
class LineRenderer;
}

namespace game {

class LaserGun;

class LaserSight : public sb::Component {
 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  LaserGun* m_gun = nullptr;
  sb::LineRenderer* m_line = nullptr;
};

}  // namespace game
