/*
 * Makes the front end known to the engine in two steps: the component classes go into its registry
 * under text names, and one method of the logo screen is exposed as an animation event. The
 * registry is taken from the engine passed in, so a single call does both.
 */
#include "game/ui/frontend/frontend_components.h"

#include "platform/anim/animation_events.h"
#include "platform/engine/engine.h"
#include "platform/scene/component_registry.h"
#include "game/ui/frontend/back_key.h"
#include "game/ui/frontend/congratulation.h"
#include "game/ui/frontend/fps_script.h"
#include "game/ui/frontend/logo_script.h"
#include "game/ui/frontend/menu.h"
#include "game/ui/frontend/panel_gdpr.h"
#include "game/ui/frontend/panel_our_game.h"
#include "game/ui/frontend/panel_quit.h"
#include "game/ui/frontend/panel_select_level.h"
#include "game/ui/frontend/panel_settings.h"
#include "game/ui/frontend/panel_skin.h"
#include "game/ui/frontend/panel_tutorial.h"
#include "game/ui/frontend/panel_world.h"
#include "game/ui/frontend/social_button.h"
#include "game/ui/frontend/social_button_check_loggin.h"
#include "game/ui/frontend/tutorial_manager.h"
#include "game/ui/frontend/ugandan_say.h"

namespace game {

void RegisterFrontendComponents(sb::Engine& engine) {
  sb::ComponentRegistry& registry = engine.registry();
  registry.Register<LogoScript>("LogoScript");
  // Names are registered exactly as the classes spell them, lower case and unusual spellings
  // included; a name looked up in another spelling would not be the one registered here.
  registry.Register<menu>("menu");
  registry.Register<Congratulation>("Congratulation");
  registry.Register<PanelSelectLevel>("PanelSelectLevel");
  registry.Register<PanelWorld>("PanelWorld");
  registry.Register<PanelSettings>("PanelSettings");
  registry.Register<PanelSkin>("PanelSkin");
  registry.Register<PanelGDPR>("PanelGDPR");
  registry.Register<PanelOurGame>("PanelOurGame");
  registry.Register<PanelQuit>("PanelQuit");
  registry.Register<SocialButton>("SocialButton");
  registry.Register<SocialButtonCheckLoggin>("SocialButtonCheckLoggin");
  registry.Register<TutorialManager>("TutorialManager");
  registry.Register<PanelTutorial>("PanelTutorial");
  registry.Register<BackKey>("BackKey");
  registry.Register<FPS_Script>("FPS_Script");
  registry.Register<UgandanSay>("UgandanSay");
  // Lets an animation call the method by this name. The logo code itself never calls it, so
  // without this line the logo screen would not move on to the menu by its animation.
  sb::AddAnimationEvent<LogoScript>(engine, "go_to_main_menu", &LogoScript::go_to_main_menu);
}

}  // namespace game
