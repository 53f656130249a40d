/*
 * Sets the sound manager's fade speed, if there is one, and loads the menu scene when told to.
 */
#include "game/ui/frontend/logo_script.h"

#include "game/audio/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/singleton.h"

namespace game {

void LogoScript::Awake() {
  if (SoundManager* sound = sb::Singleton<SoundManager>(engine())) sound->fadeSpeed = 3;
}

void LogoScript::go_to_main_menu() { engine().scenes().LoadScene("menu"); }

}  // namespace game
