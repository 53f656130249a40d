#pragma once
// The settings panel of the main menu: the sound and music toggles, kept in the store and
// applied to the sound manager at once (and at every menu load), a button that asks for the
// consent panel, and a back button.
#include "platform/scene/component.h"
#include "platform/ui/notice.h"
#include "game/ui/panel_behaviour.h"

namespace sb {
class Button;
class Image;
class Toggle;
}  // namespace sb

namespace game {

class PanelSettings : public sb::Component {
 public:
  using Callback_v2 = PanelCallback;

  sb::Notice<> OnPressButtonGDPR;

  void ShowPanel();
  void HidePanel();
  void ToggleSound(bool value);
  void ToggleMusic(bool value);

 protected:
  void Awake() override;

 private:
  // The toggle follows the stored switch; a missing key is written as on, and the toggle too.
  void LoadSwitch(const char* key, sb::Toggle& toggle);
  void SaveSwitch(const char* key, bool value);
  void ApplyVolumes();

  sb::Button* m_button_back = nullptr;
  sb::Toggle* m_toggle_sound = nullptr;
  sb::Toggle* m_toggle_music = nullptr;
  sb::Image* m_img_fade = nullptr;
  sb::Button* m_button_gdpr_privacy = nullptr;
  sb::GameObject* m_panel = nullptr;
  sb::Vec3 m_hide_position{2000, 0, 0};
  sb::Vec3 m_start_position{-2000, 0, 0};
  PanelBehaviour m_behaviour{*this, PanelTime::Scaled, PanelFade::Object};
};

}  // namespace game
