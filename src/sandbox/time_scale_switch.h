#pragma once
// Test-scene component: sets the time scale at a moment of real time, to show which waits
// stand still while the game is paused.
#include "platform/scene/component_registry.h"

namespace sandbox {

class TimeScaleSwitch : public sb::Component {
 public:
  float at = 2;     // real seconds after the scene started
  float scale = 0;

  static void Fields(sb::FieldList<TimeScaleSwitch>& f) {
    f("at", &TimeScaleSwitch::at)("scale", &TimeScaleSwitch::scale);
  }

 protected:
  void Start() override;

 private:
  sb::Task Switch();
};

}  // namespace sandbox
