/*
 * Ties each star component class to a text name in the engine's component registry.
 */
#include "game/stars/star_components.h"

#include "platform/scene/component_registry.h"
#include "game/stars/falling_star.h"
#include "game/stars/falling_star_creator.h"
#include "game/stars/spawner_star.h"
#include "game/stars/star_manager.h"
#include "game/stars/star_script.h"
#include "game/stars/twinkling_star.h"

namespace game {

// The strings are separate from the class names, so renaming a class leaves its string, and
// whatever refers to it, unchanged.
void RegisterStarComponents(sb::ComponentRegistry& registry) {
  registry.Register<StarManager>("StarManager");
  registry.Register<StarScript>("StarScript");
  registry.Register<SpawnerStar>("SpawnerStar");
  registry.Register<FallingStarCreator>("FallingStarCreator");
  registry.Register<FallingStar>("FallingStar");
  registry.Register<TwinklingStar>("TwinklingStar");
}

}  // namespace game
