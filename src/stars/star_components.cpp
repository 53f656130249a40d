#include "stars/star_components.h"

#include "platform/scene/component_registry.h"

namespace game {

void RegisterStarComponents(sb::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace game
