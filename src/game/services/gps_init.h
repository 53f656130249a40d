#pragma once
// Placed in the first scene: before its first frame it asks for the shared GPS_manager,
// which creates it and starts sign-in.
#include "platform/scene/component.h"

namespace game {

class GPSInit : public sb::Component {
 protected:
  void Start() override;
};

}  // namespace game
