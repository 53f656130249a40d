/*
 * Connects two events through one remembered checkpoint. The first event brings the checkpoint,
 * stops game time and opens the offer; either button closes the offer and lets time run again. The
 * move button may also start a video, and its report, arriving as the second event, takes the
 * checkpoint. That pointer therefore has to survive the closing of the panel.
 */
#include "game/ui/panel_check_point_video.h"

#include "game/core/game_events.h"
#include "game/level/check_point.h"
#include "platform/engine/engine.h"
#include "platform/engine/singleton.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "game/services/appodeal_manager.h"
#include "game/core/panel_children.h"

namespace game {

void PanelCheckPointVideo::Awake() {
  m_button_back = &RequireChild<sb::Button>(*this, "Panel/ButtonBack", "Button");
  m_button_move = &RequireChild<sb::Button>(*this, "Panel/ButtonMove", "Button");
  m_img_fade = &RequireChild<sb::Image>(*this, "Fade", "Image");
  m_panel = &RequireChild(*this, "Panel");
  m_behaviour.Conceal(*m_panel, *m_img_fade);
  m_button_back->onClick.AddListener([this] {
    if (m_panel->activeSelf()) HidePanel();
  });
  m_button_move->onClick.AddListener([this] { PressMove(); });
}

void PanelCheckPointVideo::OnEnable() {
  sb::EventBus& events = engine().events();
  events.AddListener(events::kShowPanelChP, this, &PanelCheckPointVideo::CheckPointCall);
  events.AddListener(events::kRVF, this, &PanelCheckPointVideo::RewardedVideoFinished);
}

void PanelCheckPointVideo::OnDisable() {
  sb::EventBus& events = engine().events();
  events.RemoveListener(events::kShowPanelChP, this, &PanelCheckPointVideo::CheckPointCall);
  events.RemoveListener(events::kRVF, this, &PanelCheckPointVideo::RewardedVideoFinished);
}

// The game goes on at once; the reward, if any, arrives later through "RVF".
void PanelCheckPointVideo::PressMove() {
  AppodealManager* ads = sb::Singleton<AppodealManager>(engine());
  // Asked again at the press, because the answer that enabled the button dates from when the panel
  // opened.
  if (ads && ads->IsLoadedRewardedVideo()) ads->showRewardedVideo(TypeRewarded::TAKE_CHECKPOINT);
  HidePanel();
}

void PanelCheckPointVideo::CheckPointCall(CheckPoint* chp) {
  // The body is still active while it slides out, so a call in that half second is ignored too and
  // the remembered checkpoint stays the same.
  if (m_panel->activeSelf()) return;
  m_curr_checkpoint = chp;
  ShowPanel();
}

void PanelCheckPointVideo::ShowPanel() {
  // The slide still runs at scale 0 because m_behaviour is built with PanelTime::Unscaled.
  engine().time().SetTimeScale(0);
  AppodealManager* ads = sb::Singleton<AppodealManager>(engine());
  // With no ad manager the button is disabled as well, which leaves the back button as the way
  // out.
  m_button_move->interactable = ads && ads->IsLoadedRewardedVideo();
  m_behaviour.Show(*m_panel, *m_img_fade, m_start_position, m_alpha_fade);
}

void PanelCheckPointVideo::HidePanel() {
  engine().time().SetTimeScale(1);
  m_behaviour.Hide(*m_panel, *m_img_fade, m_hide_position, m_alpha_fade);
}

void PanelCheckPointVideo::RewardedVideoFinished(int, std::string, TypeRewarded type) {
  // The same event also reports level skips, so the type is tested first; the null test covers a
  // report that comes before any offer.
  if (type == TypeRewarded::TAKE_CHECKPOINT && m_curr_checkpoint) m_curr_checkpoint->Take();
}

}  // namespace game
