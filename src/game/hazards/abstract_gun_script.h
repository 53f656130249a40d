#pragma once
// Base of the guns: each kind says how it shoots.
#include "platform/scene/component.h"

namespace game {

class AbstractGunScript : public sb::Component {
 public:
  virtual void Shoot() = 0;
};

}  // namespace game
