#include "platform/app/platform_systems.h"

#include "platform/anim/animation_system.h"
#include "platform/engine/engine.h"
#include "platform/audio/audio_system.h"
#include "platform/core/launch_options.h"
#include "platform/debug/debug_view.h"
#include "platform/device/device.h"
#include "platform/input/input_setup.h"
#include "platform/physics/add_physics_system.h"
#include "platform/render/render_setup.h"
#include "platform/sdk/sdk_setup.h"
#include "platform/tilemap/tilemap_support.h"
#include "platform/ui/canvas_setup.h"
#include "platform/window/window_system.h"

namespace sb {

namespace {
// In the background the sound stops, and since a phone may end a backgrounded app without
// notice, what is pending in the store is committed first.
void PauseWhenSuspended(Engine& engine) {
  engine.Get<WindowSystem>().AddSuspendListener([&engine](bool suspended) {
    engine.Get<AudioSystem>().SetSuspended(suspended);
    if (suspended && engine.HasStore()) engine.store().Save();
  });
}
}  // namespace

void AddPlatformSystems(Engine& engine, const LaunchOptions& options) {
  AddWindowSystem(engine, options);
  AddRenderSystem(engine, options);
  AddDebugView(engine, options.debugView);
  AddAnimationSystem(engine);
  AddDeviceSystem(engine, options);
  AddAudioSystem(engine, options);
  AddPhysicsSystem(engine, options);
  AddInputSystem(engine, options);
  AddCanvasSystem(engine, options);
  AddTilemapSupport(engine, options);
  PauseWhenSuspended(engine);
  AddSdkServices(engine, options);
}

}  // namespace sb
