#pragma once
// Returns its object to the object pool when an animation of the object calls Despanw
// (an effect's last frame).
#include "platform/scene/component.h"

namespace game {

class DespawnScript : public sb::Component {
 public:
  void Despanw();
};

}  // namespace game
