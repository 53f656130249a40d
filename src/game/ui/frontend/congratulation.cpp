/*
 * Awake finds the fader and the back button and wires the click; Start uncovers the screen and
 * starts the music if a sound manager exists.
 */
#include "game/ui/frontend/congratulation.h"

#include "game/audio/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/singleton.h"
#include "platform/ui/button.h"
#include "game/ui/fade_image.h"
#include "game/core/panel_children.h"

namespace game {

void Congratulation::Awake() {
  m_fade_image = &RequireChild<FadeImage>(*this, "ImageFade", "FadeImage");
  m_button_back = &RequireChild<sb::Button>(*this, "ButtonBack", "Button");
  // The scene loads in the fade's notice, so the switch waits until the screen is covered.
  m_button_back->onClick.AddListener(
      [this] { m_fade_image->SetFade(true, [this] { engine().scenes().LoadScene("menu"); }); });
}

void Congratulation::Start() {
  m_fade_image->Black();
  m_fade_image->SetFade(false);
  if (SoundManager* sound = sb::Singleton<SoundManager>(engine())) sound->PlayMusic("Music_1", true);
}

}  // namespace game
