#pragma once
// One side of a teleport pair: a ball entering it comes out at once at the partner's exit
// point "point", its velocity turned from this portal's axes into the partner's.
#include "platform/scene/component.h"

namespace game {

class PortalBall : public sb::Component {
 public:
  PortalBall* m_to_portal = nullptr;  // set by the pair's PortalBallManager; none when unpaired
  sb::GameObject* m_point = nullptr;  // the child "point"

  PortalBall* Portal() const { return m_to_portal; }
  void Portal(PortalBall* partner) { m_to_portal = partner; }
  sb::GameObject* Point() const { return m_point; }

  void OnTriggerEnter2D(sb::Collider2D& other) override;

 protected:
  void Awake() override;
};

}  // namespace game
