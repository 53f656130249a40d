/*
 * Puts the ball's four component classes into the registry, each under a string spelled like its
 * class; the string is separate, so renaming a class leaves it unchanged.
 */
#include "game/player/player_components.h"

#include "platform/scene/component_registry.h"
#include "game/player/arrow_control.h"
#include "game/player/control_ball.h"
#include "game/player/damage_player.h"
#include "game/player/player_image_scale.h"

namespace game {

void RegisterPlayerComponents(sb::ComponentRegistry& registry) {
  registry.Register<ArrowControl>("ArrowControl");
  registry.Register<ControlBall>("ControlBall");
  registry.Register<DamagePlayer>("DamagePlayer");
  registry.Register<PlayerImageScale>("PlayerImageScale");
}

}  // namespace game
