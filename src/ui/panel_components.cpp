/*
 * Registers the fading image under its class name in the given registry.
 */
#include "ui/panel_components.h"

#include "platform/scene/component_registry.h"
#include "ui/fade_image.h"

namespace game {

void RegisterPanelComponents(sb::ComponentRegistry& registry) {
  registry.Register<FadeImage>("FadeImage");
}

}  // namespace game
