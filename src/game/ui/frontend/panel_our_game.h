#pragma once
// The other-games panel of the main menu: its main button opens the maker's developer page
// in the app store. Its background fades in to half and out from full.
#include "platform/scene/component.h"
#include "game/ui/panel_behaviour.h"

namespace sb {
class Button;
class Image;
}  // namespace sb

namespace game {

class PanelOurGame : public sb::Component {
 public:
  using Callback_v2 = PanelCallback;

  void ShowPanel();
  void HidePanel();

 protected:
  void Awake() override;

 private:
  sb::Button* m_button_go_to_vornax_games = nullptr;
  sb::Button* m_button_back = nullptr;
  sb::Image* m_img_fade = nullptr;
  sb::GameObject* m_panel = nullptr;
  sb::Vec3 m_hide_position{2000, 0, 0};
  sb::Vec3 m_start_position{-2000, 0, 0};
  PanelBehaviour m_behaviour{*this, PanelTime::Scaled, PanelFade::Object};
};

}  // namespace game
