#include "player/player_components.h"

#include "platform/scene/component_registry.h"
#include "player/arrow_control.h"
#include "player/control_ball.h"
#include "player/damage_player.h"
#include "player/player_image_scale.h"

namespace game {

void RegisterPlayerComponents(sb::ComponentRegistry& registry) {
  registry.Register<ArrowControl>("ArrowControl");
  registry.Register<ControlBall>("ControlBall");
  registry.Register<DamagePlayer>("DamagePlayer");
  registry.Register<PlayerImageScale>("PlayerImageScale");
}

}  // namespace game
