#pragma once
// The level complete panel: slides in when the ball has reached the exit portal and offers
// the menu, the level again, or the next level. On the last level of a world Next first asks
// the star gate, which opens instead when too few stars have been collected.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "game/level/level_screens.h"
#include "game/ui/panel_behaviour.h"

namespace sb {
class Button;
class Image;
}  // namespace sb

namespace game {

class PanelCollectStar;

class PanelLevelComplete : public sb::Component, public LevelPanel {
 public:
  using Callback = PanelCallback;

  void ShowPanel() override;
  void HidePanel();
  // "Restart" (from the pause panel opened over this one): a shown panel hides.
  void Restart();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetButtonsInteractable(bool on);
  void PressNext();
  int CollectedStarsUpTo(int level) const;

  sb::GameObject* m_panel = nullptr;
  sb::Button* m_bt_back = nullptr;
  sb::Button* m_bt_replay = nullptr;
  sb::Button* m_bt_next = nullptr;
  sb::Image* m_img_fade = nullptr;
  sb::Vec3 m_hide_position;
  PanelCollectStar* m_panel_collect_star = nullptr;
  bool m_shown = false;
  PanelBehaviour m_behaviour{*this, PanelTime::Scaled, PanelFade::Image};
};

}  // namespace game
