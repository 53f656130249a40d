#include "platform/app/platform_systems.h"

#include "platform/app/engine.h"
#include "platform/app/launch_options.h"

namespace sb {

void AddPlatformSystems(Engine&, const LaunchOptions&) {}

}  // namespace sb
