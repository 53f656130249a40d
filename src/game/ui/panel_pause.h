#pragma once
// The pause panel of a level: stops the game (time scale 0) and slides in, in real time, with
// the level number and three ways out: the menu, the level again, or back to the game. Every
// way out puts the time scale back to 1 first. It refuses to open from the ball's death until
// the level restarts or finishes, while the game over panel has the screen.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "game/level/level_screens.h"
#include "game/ui/panel_behaviour.h"

namespace sb {
class Button;
class Image;
class Text;
}  // namespace sb

namespace game {

class PanelPause : public sb::Component, public LevelPanel {
 public:
  using Callback = PanelCallback;

  // Does nothing while opening is refused.
  void ShowPanel() override;
  void HidePanel();
  void FinishLevel();
  void DestroyPlayer();
  void Restart();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetButtonsInteractable(bool on);

  sb::GameObject* m_panel = nullptr;
  sb::Button* m_bt_back = nullptr;
  sb::Button* m_bt_replay = nullptr;
  sb::Button* m_bt_play = nullptr;
  sb::Image* m_img_fade = nullptr;
  sb::Text* m_text_level = nullptr;
  sb::Vec3 m_hide_position;
  bool m_block_button_pause = false;
  PanelBehaviour m_behaviour{*this, PanelTime::Unscaled, PanelFade::Image};
};

}  // namespace game
