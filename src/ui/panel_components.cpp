#include "ui/panel_components.h"

#include "platform/scene/component_registry.h"

namespace game {

void RegisterPanelComponents(sb::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace game
