/*
 * Sets the time scale once and broadcasts it.
 */
#include "sandbox/time_scale_switch.h"

#include "platform/engine/engine.h"

namespace sandbox {

void TimeScaleSwitch::Start() { StartTask("Switch", Switch()); }

sb::Task TimeScaleSwitch::Switch() {
  // Waits in real time, so a scale of 0 cannot hold it up.
  co_await sb::WaitUnscaledSeconds(at);
  engine().time().SetTimeScale(scale);
  engine().events().Broadcast("TimeScale", scale);
}

}  // namespace sandbox
