#include "sandbox/sandbox_components.h"

#include "platform/anim/animation_events.h"
#include "platform/app/engine.h"
#include "sandbox/ball_dropper.h"
#include "sandbox/event_echo.h"
#include "sandbox/impact_sound.h"
#include "sandbox/scene_switch.h"
#include "sandbox/tether.h"
#include "sandbox/tick_broadcaster.h"
#include "sandbox/time_scale_switch.h"
#include "sandbox/trigger_logger.h"
#include "sandbox/wink_logger.h"

namespace sandbox {

void RegisterSandboxComponents(sb::Engine& engine) {
  sb::ComponentRegistry& registry = engine.registry();
  registry.Register<TickBroadcaster>("TickBroadcaster");
  registry.Register<TimeScaleSwitch>("TimeScaleSwitch");
  registry.Register<SceneSwitch>("SceneSwitch");
  registry.Register<EventEcho>("EventEcho");
  registry.Register<TriggerLogger>("TriggerLogger");
  registry.Register<ImpactSound>("ImpactSound");
  registry.Register<BallDropper>("BallDropper");
  registry.Register<WinkLogger>("WinkLogger");
  registry.Register<Tether>("Tether");
  sb::AddAnimationEvent<WinkLogger>(engine, "Wink", &WinkLogger::Wink);
}

}  // namespace sandbox
