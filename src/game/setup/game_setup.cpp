#include "game/setup/game_setup.h"

#include "game/audio/audio_components.h"
#include "game/core/core_components.h"
#include "game/hazards/hazard_components.h"
#include "game/level/level_components.h"
#include "platform/engine/engine.h"
#include "game/player/player_components.h"
#include "game/services/service_components.h"
#include "game/stars/star_components.h"
#include "game/ui/frontend/frontend_components.h"
#include "game/ui/panel_components.h"

namespace game {

// Each subsystem registers its own components, so adding one touches only its folder.
void RegisterGame(sb::Engine& engine) {
  sb::ComponentRegistry& registry = engine.registry();
  RegisterCoreComponents(registry);
  RegisterAudioComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterLevelComponents(registry);
  RegisterHazardComponents(registry);
  RegisterHazardAnimationEvents(engine);
  RegisterStarComponents(registry);
  RegisterPanelComponents(registry);
  RegisterFrontendComponents(engine);
  RegisterServiceComponents(registry);
}

// Every level holds one ball spawner, inside its map.
sb::GameSetup Setup() {
  const sb::LevelScenes levels{"scenes/LevelTemplate.json", "levels", "SpawnerPlayer"};
  return sb::GameSetup{"Slingbound", RegisterGame, levels, kFirstScene};
}

}  // namespace game
