/*
 * Registers no components; the cast only marks the parameter as used.
 */
#include "services/service_components.h"

#include "platform/scene/component_registry.h"

namespace game {

void RegisterServiceComponents(sb::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace game
