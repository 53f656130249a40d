/*
 * Enters the level's component types in the registry under text names; renaming a class here does
 * not rename its entry, so the string has to be changed along with it.
 */
#include "level/level_components.h"

#include "level/auto_follow_cam_script.h"
#include "level/dev_restart_key.h"
#include "level/perfect_pixel.h"
#include "level/spawner_player.h"
#include "level/tiled_map_states.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterLevelComponents(sb::ComponentRegistry& registry) {
  registry.Register<TiledMapStates>("TiledMapStates");
  registry.Register<AutoFollowCamScript>("AutoFollowCamScript");
  registry.Register<PerfectPixel>("PerfectPixel");
  registry.Register<SpawnerPlayer>("SpawnerPlayer");
  registry.Register<DevRestartKey>("DevRestartKey");
}

}  // namespace game
