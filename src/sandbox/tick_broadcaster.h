#pragma once
// Test-scene component: broadcasts an event on a timed task, after a delay and then every
// period, so that a run's trace shows when its tasks woke.
#include <string>

#include "platform/scene/component_registry.h"

namespace sandbox {

class TickBroadcaster : public sb::Component {
 public:
  std::string eventName = "Tick";
  float delay = 1;
  float period = 1;
  int repeat = 3;         // broadcasts in all; 0 or less: forever
  bool unscaled = false;  // wait in real time instead of game time

  static void Fields(sb::FieldList<TickBroadcaster>& f) {
    f("eventName", &TickBroadcaster::eventName)("delay", &TickBroadcaster::delay)(
        "period", &TickBroadcaster::period)("repeat", &TickBroadcaster::repeat)("unscaled", &TickBroadcaster::unscaled);
  }

 protected:
  void OnEnable() override;

 private:
  sb::Task Broadcast();
};

}  // namespace sandbox
