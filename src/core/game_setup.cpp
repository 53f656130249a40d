#include "core/game_setup.h"

#include "core/common_state_game.h"
#include "platform/app/engine.h"
#include "sandbox/sandbox_components.h"

namespace game {

void RegisterGame(sb::Engine& engine) {
  sb::ComponentRegistry& registry = engine.registry();
  registry.Register<CommonStateGame>("CommonStateGame");
  sandbox::RegisterSandboxComponents(registry);
}

}  // namespace game
