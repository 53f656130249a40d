#include "ui/panel_components.h"

#include "platform/scene/component_registry.h"
#include "ui/fade_image.h"
#include "ui/panel_check_point_video.h"
#include "ui/panel_collect_star.h"
#include "ui/panel_game_over.h"
#include "ui/panel_level_complete.h"
#include "ui/panel_pause.h"
#include "ui/panel_star.h"

namespace game {

void RegisterPanelComponents(sb::ComponentRegistry& registry) {
  registry.Register<FadeImage>("FadeImage");
  registry.Register<PanelPause>("PanelPause");
  registry.Register<PanelLevelComplete>("PanelLevelComplete");
  registry.Register<PanelStar>("PanelStar");
  registry.Register<PanelCollectStar>("PanelCollectStar");
  registry.Register<PanelGameOver>("PanelGameOver");
  registry.Register<PanelCheckPointVideo>("PanelCheckPointVideo");
}

}  // namespace game
