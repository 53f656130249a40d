/*
 * Makes the sandbox's components known to an engine by name and binds the methods that animations
 * and widgets call. WithSandbox wraps a game's own registration callback, so that one call
 * registers the game's components first and then these.
 */
#include "sandbox/sandbox_components.h"

#include "platform/anim/animation_events.h"
#include "platform/engine/engine.h"
#include "platform/ui/widget_calls.h"
#include "sandbox/ball_dropper.h"
#include "sandbox/count_display.h"
#include "sandbox/event_echo.h"
#include "sandbox/impact_sound.h"
#include "sandbox/pause_switch.h"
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
  registry.Register<PauseSwitch>("PauseSwitch");
  registry.Register<CountDisplay>("CountDisplay");
  // These bindings let an animation event reach Wink and canvas widgets reach Drop and SetPaused;
  // SetPaused needs a bool from its widget.
  sb::AddAnimationEvent<WinkLogger>(engine, "Wink", &WinkLogger::Wink);
  sb::AddWidgetCall<BallDropper>(engine, "Drop", &BallDropper::Drop);
  sb::AddWidgetCall<PauseSwitch>(engine, "SetPaused", &PauseSwitch::SetPaused);
}

sb::GameSetup WithSandbox(sb::GameSetup game) {
  // The old callback is moved into the lambda before the member is overwritten, so the new one
  // wraps it and does not call itself. It is called unchecked, so it must be set.
  game.registerComponents = [registerGame = std::move(game.registerComponents)](sb::Engine& engine) {
    registerGame(engine);
    RegisterSandboxComponents(engine);
  };
  return game;
}

}  // namespace sandbox
