#pragma once
// Sandbox component: stops and restarts the game's time; the canvas's pause toggle gives it
// its value. Leaving the scene never leaves the game paused.
#include "platform/scene/component_registry.h"

namespace sandbox {

class PauseSwitch : public sb::Component {
 public:
  void SetPaused(bool paused);

 protected:
  void OnDisable() override;
};

}  // namespace sandbox
