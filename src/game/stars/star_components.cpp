#include "stars/star_components.h"

#include "platform/scene/component_registry.h"
#include "stars/falling_star.h"
#include "stars/falling_star_creator.h"
#include "stars/spawner_star.h"
#include "stars/star_manager.h"
#include "stars/star_script.h"
#include "stars/twinkling_star.h"

namespace game {

void RegisterStarComponents(sb::ComponentRegistry& registry) {
  registry.Register<StarManager>("StarManager");
  registry.Register<StarScript>("StarScript");
  registry.Register<SpawnerStar>("SpawnerStar");
  registry.Register<FallingStarCreator>("FallingStarCreator");
  registry.Register<FallingStar>("FallingStar");
  registry.Register<TwinklingStar>("TwinklingStar");
}

}  // namespace game
