#include "level/level_components.h"

#include "level/auto_follow_cam_script.h"
#include "level/check_point.h"
#include "level/level_manager.h"
#include "level/move_background.h"
#include "level/offset_sprite.h"
#include "level/perfect_pixel.h"
#include "level/scroll_background.h"
#include "level/spawner_player.h"
#include "level/tiled_map_states.h"
#include "platform/scene/component_registry.h"

namespace game {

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
