#pragma once
// The ball skins panel of the main menu: a preview of the chosen ball, browsed backwards and
// forwards with wrap-around through the authored list, the choice stored at once under
// "CurrBall" for the next level's ball. An optional row "Panel/Marks" (one picture a skin)
// marks the chosen one.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/fields.h"
#include "game/ui/panel_behaviour.h"

namespace sb {
class Button;
class Image;
}  // namespace sb

namespace game {

class PanelSkin : public sb::Component {
 public:
  using Callback_v2 = PanelCallback;

  std::vector<std::shared_ptr<const sb::Sprite>> m_sprites;
  std::vector<std::string> m_names_ball;

  static void Fields(sb::FieldList<PanelSkin>& f) {
    f("m_sprites", &PanelSkin::m_sprites)("m_names_ball", &PanelSkin::m_names_ball);
  }

  void ShowPanel();
  void HidePanel();
  void SetSkin(const std::string& name);
  const std::string& CurrentSkin() const { return m_curr_scin; }

 protected:
  void Awake() override;

 private:
  // Position of the first entry named `name`, or -1.
  int PositionOf(const std::string& name) const;
  void Previous();
  void Next();
  // Shows and stores the ball at `position`; nothing when it has no sprite.
  void Choose(int position);
  void StoreChoice();
  void MarkChoice(int position);

  sb::Button* m_button_exit = nullptr;
  sb::Button* m_button_back = nullptr;
  sb::Button* m_button_next = nullptr;
  sb::Image* m_img_skin = nullptr;
  sb::Image* m_img_fade = nullptr;
  sb::GameObject* m_panel = nullptr;
  sb::Vec3 m_hide_position{2000, 0, 0};
  sb::Vec3 m_start_position{-2000, 0, 0};
  std::string m_curr_scin = "PlayerBall_v3";
  sb::GameObject* m_marks = nullptr;
  PanelBehaviour m_behaviour{*this, PanelTime::Scaled, PanelFade::Object};
};

}  // namespace game
