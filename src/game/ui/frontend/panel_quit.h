#pragma once
// The menu's question before the game closes (the back key with no panel open): YES quits,
// back stays. Slides and fades as the menu's other panels.
#include "platform/scene/component.h"
#include "game/ui/panel_behaviour.h"

namespace sb {
class Button;
class Image;
}  // namespace sb

namespace game {

class PanelQuit : public sb::Component {
 public:
  void ShowPanel();
  void HidePanel();

 protected:
  void Awake() override;

 private:
  sb::Button* m_button_yes = nullptr;
  sb::Button* m_button_back = nullptr;
  sb::Image* m_img_fade = nullptr;
  sb::GameObject* m_panel = nullptr;
  sb::Vec3 m_hide_position{2000, 0, 0};
  sb::Vec3 m_start_position{-2000, 0, 0};
  PanelBehaviour m_behaviour{*this, PanelTime::Scaled, PanelFade::Object};
};

}  // namespace game
