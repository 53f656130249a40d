#pragma once
// Placed in the first scene: creating it creates the shared AppodealManager, so the ads
// network initialises and the first ads load as the game starts.
#include "platform/scene/component.h"

namespace game {

class AppodealInit : public sb::Component {
 protected:
  void Awake() override;
};

}  // namespace game
