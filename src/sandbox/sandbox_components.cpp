#include "sandbox/sandbox_components.h"

#include "sandbox/event_echo.h"
#include "sandbox/scene_switch.h"
#include "sandbox/tick_broadcaster.h"
#include "sandbox/time_scale_switch.h"

namespace sandbox {

void RegisterSandboxComponents(sb::ComponentRegistry& registry) {
  registry.Register<TickBroadcaster>("TickBroadcaster");
  registry.Register<TimeScaleSwitch>("TimeScaleSwitch");
  registry.Register<SceneSwitch>("SceneSwitch");
  registry.Register<EventEcho>("EventEcho");
}

}  // namespace sandbox
