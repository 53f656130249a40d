#pragma once
// The parent of a teleport pair: links its two PortalBall children as partners. With any
// other number of children nothing is linked and its teleports stay idle.
#include "platform/scene/component.h"

namespace game {

class PortalBallManager : public sb::Component {
 protected:
  void Awake() override;
};

}  // namespace game
