#pragma once
// The tutorial's panel: it stops the game while it is up (time scale 0) and so slides and
// fades in real time; its back button closes it and lets the game run again.
#include "platform/scene/fields.h"
#include "game/ui/panel_behaviour.h"

namespace sb {
class Button;
class Image;
}  // namespace sb

namespace game {

class PanelTutorial : public sb::Component {
 public:
  using Callback_v2 = PanelCallback;

  float m_alpha_fade = 0.8f;

  static void Fields(sb::FieldList<PanelTutorial>& f) { f("m_alpha_fade", &PanelTutorial::m_alpha_fade); }

  void ShowPanel();
  void HidePanel();

 protected:
  void Awake() override;

 private:
  sb::GameObject* m_panel = nullptr;
  sb::Image* m_img_fade = nullptr;
  sb::Button* m_bt_back = nullptr;
  sb::Vec3 m_hide_position{0, -2000, 0};
  sb::Vec3 m_start_position{0, 2000, 0};
  PanelBehaviour m_behaviour{*this, PanelTime::Unscaled, PanelFade::Object};
};

}  // namespace game
