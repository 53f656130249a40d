#pragma once
// Marks a moving platform and holds its body, for the components that carry the ball on it.
#include "platform/scene/component.h"

namespace sb {
class Rigidbody2D;
}

namespace game {

class PlatformMove : public sb::Component {
 public:
  sb::Rigidbody2D* Body() const { return m_rb2d; }

 protected:
  void Awake() override;

 private:
  sb::Rigidbody2D* m_rb2d = nullptr;
};

}  // namespace game
