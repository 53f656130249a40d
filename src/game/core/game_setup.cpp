#include "core/game_setup.h"

#include "audio/audio_components.h"
#include "core/core_components.h"
#include "hazards/hazard_components.h"
#include "level/level_components.h"
#include "platform/engine/engine.h"
#include "player/player_components.h"
#include "services/service_components.h"
#include "stars/star_components.h"
#include "ui/frontend/frontend_components.h"
#include "ui/panel_components.h"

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
