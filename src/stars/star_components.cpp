/*
 * Registers the falling star creator and the twinkling star, each under its class name, in the
 * registry it is given.
 */
#include "stars/star_components.h"

#include "platform/scene/component_registry.h"
#include "stars/falling_star_creator.h"
#include "stars/twinkling_star.h"

namespace game {

void RegisterStarComponents(sb::ComponentRegistry& registry) {
  registry.Register<FallingStarCreator>("FallingStarCreator");
  registry.Register<TwinklingStar>("TwinklingStar");
}

}  // namespace game
