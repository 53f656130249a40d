#pragma once
// Makes a solid object deadly: the ball colliding with it is destroyed at the first moment
// of the contact.
#include "platform/scene/component.h"

namespace game {

class EnemyObject : public sb::Component {
 public:
  void OnCollisionEnter2D(const sb::Collision2D& collision) override;
};

}  // namespace game
