/*
 * Registers the shared game state component under its type's own name, "CommonStateGame".
 */
#include "game/core/core_components.h"

#include "game/core/common_state_game.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterCoreComponents(sb::ComponentRegistry& registry) {
  registry.Register<CommonStateGame>("CommonStateGame");
}

}  // namespace game
