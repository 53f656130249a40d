/*
 * Runs the panel shown after a lost run and its three ways out. Back and replay go through the
 * shared exit wiring, while the move button asks for a video and leaves the panel up. The video's
 * report starts a named, delayed task that requests a save, hides the panel and asks for the next
 * scene. A restart cancels that task, and m_shown tells it whether there is still a panel to hide.
 */
#include "game/ui/panel_game_over.h"

#include "game/core/common_state_game.h"
#include "game/core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/singleton.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "game/services/appodeal_manager.h"
#include "game/core/panel_children.h"
#include "game/ui/panel_exits.h"

namespace game {

void PanelGameOver::Awake() {
  m_panel = &RequireChild(*this, "Panel");
  // Read before any slide moves the body. The authored place serves as both entry and exit point,
  // so the panel leaves the way it came.
  m_hide_position = m_panel->LocalPosition();
  m_bt_back = &RequireChild<sb::Button>(*this, "Panel/ButtonBack", "Button");
  m_bt_replay = &RequireChild<sb::Button>(*this, "Panel/ButtonReplay", "Button");
  m_bt_move = &RequireChild<sb::Button>(*this, "Panel/ButtonMove", "Button");
  m_img_fade = &RequireChild<sb::Image>(*this, "Fade", "Image");
  WireBackAndReplay(*this, *m_bt_back, *m_bt_replay, [this] { HidePanel(); });
  m_bt_move->onClick.AddListener([this] { PressMove(); });
  m_behaviour.Conceal(*m_panel, *m_img_fade);
}

void PanelGameOver::OnEnable() {
  sb::EventBus& events = engine().events();
  events.AddListener(events::kRVF, this, &PanelGameOver::RewardedVideoFinished);
  events.AddListener(events::kRestart, this, &PanelGameOver::Restart);
}

void PanelGameOver::OnDisable() {
  sb::EventBus& events = engine().events();
  events.RemoveListener(events::kRVF, this, &PanelGameOver::RewardedVideoFinished);
  events.RemoveListener(events::kRestart, this, &PanelGameOver::Restart);
}

// The panel stays on screen while the video plays; its report comes through "RVF".
void PanelGameOver::PressMove() {
  AppodealManager* ads = sb::Singleton<AppodealManager>(engine());
  // When no video is loaded the press does nothing and the panel stays open for another choice.
  if (ads && ads->IsLoadedRewardedVideo()) ads->showRewardedVideo(TypeRewarded::NEXT_SCENE);
}

void PanelGameOver::SetButtonsInteractable(bool on) { SetInteractable({m_bt_back, m_bt_replay, m_bt_move}, on); }

void PanelGameOver::ShowPanel() {
  m_shown = true;
  m_panel->SetActive(true);
  // Undoes the disabling done by HidePanel. The move button is left out because it depends on a
  // loaded video.
  SetInteractable({m_bt_back, m_bt_replay}, true);
  AppodealManager* ads = sb::Singleton<AppodealManager>(engine());
  m_bt_move->interactable = ads && ads->IsLoadedRewardedVideo();
  const CommonStateGame* state = sb::Singleton<CommonStateGame>(engine());
  // Where the level bans the video the whole button disappears, whereas a video that is merely not
  // loaded leaves it visible but disabled.
  if (state && state->isBanRewardedVideo()) m_bt_move->gameObject().SetActive(false);
  m_behaviour.Show(*m_panel, *m_img_fade, m_hide_position, kPanelDimAlpha);
}

void PanelGameOver::HidePanel() {
  // Cleared as the slide out begins, not when it ends, so a restart during the slide does not
  // start it over.
  m_shown = false;
  SetButtonsInteractable(false);
  m_behaviour.Hide(*m_panel, *m_img_fade, m_hide_position, kPanelDimAlpha);
}

// A skip reported after the level was replayed belongs to a run that is over.
void PanelGameOver::Restart() {
  StopTask("CoroutineRewardedVideoFinished");
  if (m_shown) HidePanel();
}

void PanelGameOver::RewardedVideoFinished(int, std::string, TypeRewarded type) {
  if (type != TypeRewarded::NEXT_SCENE) return;
  // A second report replaces the pending task, so one save and one scene change follow, a second
  // after the latest report.
  StopTask("CoroutineRewardedVideoFinished");
  StartTask("CoroutineRewardedVideoFinished", CoroutineRewardedVideoFinished());
}

sb::Task PanelGameOver::CoroutineRewardedVideoFinished() {
  co_await sb::WaitSeconds(1);
  // The save request goes out ahead of the scene request, while the skipped level is still the one
  // being played.
  engine().events().Broadcast(events::kSaveProgress);
  HidePanel();
  engine().events().Broadcast(events::kNextScene);
}

}  // namespace game
