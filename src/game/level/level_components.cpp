/*
 * Ties each level component type to a text name in the registry.
 */
#include "game/level/level_components.h"

#include "game/level/auto_follow_cam_script.h"
#include "game/level/check_point.h"
#include "game/level/level_manager.h"
#include "game/level/move_background.h"
#include "game/level/offset_sprite.h"
#include "game/level/perfect_pixel.h"
#include "game/level/scroll_background.h"
#include "game/level/spawner_player.h"
#include "game/level/tiled_map_states.h"
#include "platform/scene/component_registry.h"

namespace game {

// The name is a string of its own, so renaming a class leaves it unchanged, while editing the
// string changes the name the registry is given. A new level component needs both its include
// above and a line here.
void RegisterLevelComponents(sb::ComponentRegistry& registry) {
  registry.Register<TiledMapStates>("TiledMapStates");
  registry.Register<AutoFollowCamScript>("AutoFollowCamScript");
  registry.Register<PerfectPixel>("PerfectPixel");
  registry.Register<SpawnerPlayer>("SpawnerPlayer");
  registry.Register<LevelManager>("LevelManager");
  registry.Register<CheckPoint>("CheckPoint");
  registry.Register<MoveBackground>("MoveBackground");
  registry.Register<ScrollBackground>("ScrollBackground");
  registry.Register<OffsetSprite>("OffsetSprite");
}

}  // namespace game
