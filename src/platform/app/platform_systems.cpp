#include "platform/app/platform_systems.h"

#include "platform/app/engine.h"
#include "platform/app/launch_options.h"
#include "platform/render/render_setup.h"
#include "platform/render/render_system.h"

namespace sb {

namespace {
// A phone may end a backgrounded app without notice: what is pending is committed first.
void CommitWhenSuspended(Engine& engine) {
  engine.Get<RenderSystem>().AddSuspendListener([&engine](bool suspended) {
    if (suspended && engine.HasStore()) engine.store().Save();
  });
}
}  // namespace

void AddPlatformSystems(Engine& engine, const LaunchOptions& options) {
  AddRenderSystem(engine, options);
  CommitWhenSuspended(engine);
}

}  // namespace sb
