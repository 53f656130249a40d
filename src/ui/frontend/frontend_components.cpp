/*
 * Registers no components; the cast only marks the parameter as used.
 */
#include "ui/frontend/frontend_components.h"

#include "platform/scene/component_registry.h"

namespace game {

void RegisterFrontendComponents(sb::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace game
