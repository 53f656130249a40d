/*
 * Binds the screen fader and the panel classes to the names by which the component registry knows
 * them.
 */
#include "game/ui/panel_components.h"

#include "platform/scene/component_registry.h"
#include "game/ui/fade_image.h"
#include "game/ui/panel_check_point_video.h"
#include "game/ui/panel_collect_star.h"
#include "game/ui/panel_game_over.h"
#include "game/ui/panel_level_complete.h"
#include "game/ui/panel_pause.h"
#include "game/ui/panel_star.h"

namespace game {

void RegisterPanelComponents(sb::ComponentRegistry& registry) {
  // Class and name are written separately, so renaming a class leaves its registered name
  // unchanged, and changing the string alters what the registry looks up.
  registry.Register<FadeImage>("FadeImage");
  registry.Register<PanelPause>("PanelPause");
  registry.Register<PanelLevelComplete>("PanelLevelComplete");
  registry.Register<PanelStar>("PanelStar");
  registry.Register<PanelCollectStar>("PanelCollectStar");
  registry.Register<PanelGameOver>("PanelGameOver");
  registry.Register<PanelCheckPointVideo>("PanelCheckPointVideo");
}

}  // namespace game
