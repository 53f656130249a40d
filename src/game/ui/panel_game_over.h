#pragma once
// The game over panel: slides in after the ball is destroyed and offers the menu, the level
// again, or a skip of the level by a rewarded video (not on the levels that refuse it). The
// video's report ("RVF" of a level skip) saves the level as passed and moves on a second later,
// unless the level was restarted meanwhile.
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "game/services/type_rewarded.h"
#include "game/level/level_screens.h"
#include "game/ui/panel_behaviour.h"

namespace sb {
class Button;
class Image;
}  // namespace sb

namespace game {

class PanelGameOver : public sb::Component, public LevelPanel {
 public:
  using Callback = PanelCallback;

  void ShowPanel() override;
  void HidePanel();
  // "RVF": a level-skip video moves on, a second later.
  void RewardedVideoFinished(int amount, std::string name, TypeRewarded type);
  // "Restart": a pending skip is dropped and a shown panel hides.
  void Restart();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetButtonsInteractable(bool on);
  void PressMove();
  sb::Task CoroutineRewardedVideoFinished();

  sb::GameObject* m_panel = nullptr;
  sb::Button* m_bt_back = nullptr;
  sb::Button* m_bt_replay = nullptr;
  sb::Button* m_bt_move = nullptr;
  sb::Image* m_img_fade = nullptr;
  sb::Vec3 m_hide_position;
  bool m_shown = false;
  PanelBehaviour m_behaviour{*this, PanelTime::Scaled, PanelFade::Image};
};

}  // namespace game
