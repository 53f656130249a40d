#pragma once
// The star gate: passes when the player holds 70 percent of the stars possible so far; when
// not, slides in a panel that tells how many stars are still missing.
#include <string>

#include "platform/core/math.h"
#include "platform/scene/fields.h"
#include "game/ui/panel_behaviour.h"

namespace sb {
class Button;
class Image;
class Text;
}  // namespace sb

namespace game {

class PanelCollectStar : public sb::Component {
 public:
  using Callback_v2 = PanelCallback;

  float m_alpha_fade = 1;  // the background's alpha while shown

  static void Fields(sb::FieldList<PanelCollectStar>& f) { f("m_alpha_fade", &PanelCollectStar::m_alpha_fade); }

  // True when the gate passes; `residue_star` gets the number of stars still missing (0 on a pass).
  bool CheckCollectStar(int collect_star, int max_star, int& residue_star) const;
  void ShowPanel(int need_collect_star);
  void HidePanel();

 protected:
  void Awake() override;

 private:
  sb::Text* m_text = nullptr;
  sb::Button* m_button_back = nullptr;
  sb::Image* m_img_fade = nullptr;
  sb::GameObject* m_panel = nullptr;
  sb::Vec3 m_hide_position{2000, 0, 0};
  sb::Vec3 m_start_position{-2000, 0, 0};
  int m_procent_pass_star = 70;
  PanelBehaviour m_behaviour{*this, PanelTime::Scaled, PanelFade::Object};
};

}  // namespace game
