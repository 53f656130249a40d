/*
 * Assembles the drawing side of an engine in one call: the render system goes in first, then the
 * debug view, the component types, and the animation and device systems.
 */
#include "platform/render/render_setup.h"

#include "platform/anim/animation_system.h"
#include "platform/app/engine.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/debug_view.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"

namespace sb {

void AddRenderSystem(Engine& engine, const LaunchOptions& options) {
  engine.AddSystem(std::make_unique<RenderSystem>(engine, options));
  AddDebugView(engine, options.debugView);
  ComponentRegistry& registry = engine.registry();
  // The registered name is a separate string, so renaming the C++ class leaves it unchanged.
  registry.Register<Camera>("Camera");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<ParticleSystem>("ParticleSystem");
  AddAnimationSystem(engine);
  AddDeviceSystem(engine, options);
}

}  // namespace sb
