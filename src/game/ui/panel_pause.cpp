/*
 * Stops game time while its panel is open and starts it again as the panel begins to leave. Play
 * only hides the panel; back and replay hide it and then broadcast through the shared wiring.
 * Level events maintain a block flag that decides whether the panel may open at all.
 */
#include "game/ui/panel_pause.h"

#include <string>

#include "game/core/common_state_game.h"
#include "game/core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/singleton.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "game/core/panel_children.h"
#include "game/ui/panel_exits.h"

namespace game {

void PanelPause::Awake() {
  m_panel = &RequireChild(*this, "Panel");
  // Must be read before anything slides the body, since later shows and hides use it as the
  // off-screen end of the move.
  m_hide_position = m_panel->LocalPosition();
  m_bt_back = &RequireChild<sb::Button>(*this, "Panel/ButtonBack", "Button");
  m_bt_replay = &RequireChild<sb::Button>(*this, "Panel/ButtonReplay", "Button");
  m_bt_play = &RequireChild<sb::Button>(*this, "Panel/ButtonPlay", "Button");
  m_img_fade = &RequireChild<sb::Image>(*this, "Fade", "Image");
  m_text_level = &RequireChild<sb::Text>(*this, "Panel/TextLevel", "Text");
  WireBackAndReplay(*this, *m_bt_back, *m_bt_replay, [this] { HidePanel(); });
  m_bt_play->onClick.AddListener([this] { HidePanel(); });
  m_behaviour.Conceal(*m_panel, *m_img_fade);
}

void PanelPause::OnEnable() {
  sb::EventBus& events = engine().events();
  events.AddListener(events::kFinish, this, &PanelPause::FinishLevel);
  events.AddListener(events::kDestroyPlayer, this, &PanelPause::DestroyPlayer);
  events.AddListener(events::kRestart, this, &PanelPause::Restart);
}

void PanelPause::OnDisable() {
  sb::EventBus& events = engine().events();
  events.RemoveListener(events::kFinish, this, &PanelPause::FinishLevel);
  events.RemoveListener(events::kDestroyPlayer, this, &PanelPause::DestroyPlayer);
  events.RemoveListener(events::kRestart, this, &PanelPause::Restart);
}

// A finished level leaves pausing allowed, so this panel can open over the level complete panel.
void PanelPause::FinishLevel() { m_block_button_pause = false; }
// From here on ShowPanel is refused until a restart or a finish clears the flag, so pause cannot
// open over a lost run.
void PanelPause::DestroyPlayer() { m_block_button_pause = true; }
void PanelPause::Restart() { m_block_button_pause = false; }

void PanelPause::SetButtonsInteractable(bool on) { SetInteractable({m_bt_back, m_bt_replay, m_bt_play}, on); }

void PanelPause::ShowPanel() {
  // Tested before the time scale is touched; a refused call must not leave the game standing
  // still.
  if (m_block_button_pause) return;
  // From here scaled frame time is 0, so m_behaviour has to count unscaled time for the panel to
  // slide in.
  engine().time().SetTimeScale(0);
  m_panel->SetActive(true);
  SetButtonsInteractable(true);
  const CommonStateGame* state = sb::Singleton<CommonStateGame>(engine());
  // With no game state the label reads "Level 0".
  m_text_level->text = "Level " + std::to_string(state ? state->CurrLevel : 0);
  m_behaviour.Show(*m_panel, *m_img_fade, m_hide_position, kPanelDimAlpha);
}

// The time scale goes back first, so that what the buttons start (the fader) runs.
void PanelPause::HidePanel() {
  // Sets the scale to 1 outright and does not restore an earlier value, so a slower or faster game
  // would return to normal speed.
  engine().time().SetTimeScale(1);
  // The buttons go dead while the body is still sliding out, so a second click cannot broadcast an
  // exit twice.
  SetButtonsInteractable(false);
  m_behaviour.Hide(*m_panel, *m_img_fade, m_hide_position, kPanelDimAlpha);
}

}  // namespace game
