#pragma once
// The checkpoint offer: when the ball enters a checkpoint whose video is available, the game
// stops and a panel offers to open the checkpoint by watching a rewarded video. The video's
// report ("RVF" of a checkpoint) takes the checkpoint, so the ball comes back there after a
// death.
#include <string>

#include "platform/core/math.h"
#include "platform/scene/fields.h"
#include "game/services/type_rewarded.h"
#include "game/ui/panel_behaviour.h"

namespace sb {
class Button;
class Image;
}  // namespace sb

namespace game {

class CheckPoint;

class PanelCheckPointVideo : public sb::Component {
 public:
  using Callback_v2 = PanelCallback;

  float m_alpha_fade = 1;  // the background's alpha while shown

  static void Fields(sb::FieldList<PanelCheckPointVideo>& f) {
    f("m_alpha_fade", &PanelCheckPointVideo::m_alpha_fade);
  }

  // "ShowPanelChP": opens the offer for that checkpoint, unless an offer is open.
  void CheckPointCall(CheckPoint* chp);
  void ShowPanel();
  void HidePanel();
  // "RVF": a checkpoint video takes the offered checkpoint.
  void RewardedVideoFinished(int amount, std::string name, TypeRewarded type);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PressMove();

  sb::Button* m_button_back = nullptr;
  sb::Button* m_button_move = nullptr;
  sb::Image* m_img_fade = nullptr;
  sb::GameObject* m_panel = nullptr;
  sb::Vec3 m_hide_position{-2000, 0, 0};
  sb::Vec3 m_start_position{2000, 0, 0};
  CheckPoint* m_curr_checkpoint = nullptr;
  PanelBehaviour m_behaviour{*this, PanelTime::Unscaled, PanelFade::Object};
};

}  // namespace game
