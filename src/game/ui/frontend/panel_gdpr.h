#pragma once
// The consent panel: may advertising be personalised? Either answer settles the question
// ("result_gdpr" 1); No asks for non-personalised ads ("result_gdpr_sdk" 1), YES allows
// personalised ones (0). A button opens the ad network's privacy policy.
#include "platform/scene/component.h"
#include "game/ui/panel_behaviour.h"

namespace sb {
class Button;
class Image;
}  // namespace sb

namespace game {

class PanelGDPR : public sb::Component {
 public:
  using Callback_v2 = PanelCallback;

  void ShowPanel();
  void HidePanel();

 protected:
  void Awake() override;

 private:
  void Answer(int result_gdpr_sdk);

  sb::Button* m_button_appodeal_privacy = nullptr;
  sb::Button* m_button_analytics_privacy = nullptr;  // optional; nothing is attached to it
  sb::Button* m_button_no = nullptr;
  sb::Button* m_button_yes = nullptr;
  sb::Image* m_img_fade = nullptr;
  sb::GameObject* m_panel = nullptr;
  sb::Vec3 m_hide_position{2000, 0, 0};
  sb::Vec3 m_start_position{-2000, 0, 0};
  PanelBehaviour m_behaviour{*this, PanelTime::Scaled, PanelFade::Object};
};

}  // namespace game
