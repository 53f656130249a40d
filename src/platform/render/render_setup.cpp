/*
 * Adds the window system and the render system to an engine, then registers the drawable component
 * types by name in its registry.
 */
#include "platform/render/render_setup.h"

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/window/window_system.h"

namespace sb {

void AddRenderSystem(Engine& engine, const LaunchOptions& options) {
  // The window comes first: RenderSystem's constructor takes it and builds its target from it.
  WindowSystem& window = AddWindowSystem(engine, options);
  engine.AddSystem(std::make_unique<RenderSystem>(engine, window, options));
  ComponentRegistry& registry = engine.registry();
  registry.Register<Camera>("Camera");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace sb
