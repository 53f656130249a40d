/*
 * Runs the panel of a finished level and decides whether Next may go on. Back and replay use the
 * shared exit wiring; Next adds up the stored stars where the level is marked as banned and puts
 * the sum to the star gate. A refusal opens the gate's panel on top, and a pass hides this one and
 * asks for the next scene.
 */
#include "game/ui/panel_level_complete.h"

#include "game/core/common_state_game.h"
#include "game/core/game_events.h"
#include "game/core/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/singleton.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "game/core/panel_children.h"
#include "game/ui/panel_exits.h"
#include "game/ui/panel_collect_star.h"

namespace game {

void PanelLevelComplete::Awake() {
  // The gate is a sibling, so it is looked up through the parent; an object with no parent ends in
  // the same authoring failure as a missing gate.
  sb::GameObject* gate = gameObject().Parent() ? gameObject().Parent()->Find("PanelCollectStar") : nullptr;
  m_panel_collect_star = gate ? gate->GetComponent<PanelCollectStar>() : nullptr;
  if (!m_panel_collect_star) FailAuthoring(*this, "needs a sibling \"PanelCollectStar\" with a PanelCollectStar");
  m_panel = &RequireChild(*this, "Panel");
  // Taken from the scene before the first slide, this is where the body both enters from and
  // leaves to.
  m_hide_position = m_panel->LocalPosition();
  m_bt_back = &RequireChild<sb::Button>(*this, "Panel/ButtonBack", "Button");
  m_bt_replay = &RequireChild<sb::Button>(*this, "Panel/ButtonReplay", "Button");
  m_bt_next = &RequireChild<sb::Button>(*this, "Panel/ButtonNext", "Button");
  m_img_fade = &RequireChild<sb::Image>(*this, "Fade", "Image");
}

void PanelLevelComplete::Start() {
  // Relies on the pointers that Awake has found, so the lookups must stay there or come earlier in
  // this method.
  WireBackAndReplay(*this, *m_bt_back, *m_bt_replay, [this] { HidePanel(); });
  m_bt_next->onClick.AddListener([this] { PressNext(); });
  m_behaviour.Conceal(*m_panel, *m_img_fade);
}

void PanelLevelComplete::OnEnable() { engine().events().AddListener(events::kRestart, this, &PanelLevelComplete::Restart); }

void PanelLevelComplete::OnDisable() {
  engine().events().RemoveListener(events::kRestart, this, &PanelLevelComplete::Restart);
}

// A replay from the pause panel opened over this one must not leave it over the new run.
void PanelLevelComplete::Restart() {
  if (m_shown) HidePanel();
}

void PanelLevelComplete::SetButtonsInteractable(bool on) { SetInteractable({m_bt_back, m_bt_replay, m_bt_next}, on); }

void PanelLevelComplete::ShowPanel() {
  m_shown = true;
  m_panel->SetActive(true);
  SetButtonsInteractable(true);
  m_behaviour.Show(*m_panel, *m_img_fade, m_hide_position, kPanelDimAlpha);
}

void PanelLevelComplete::HidePanel() {
  m_shown = false;
  // The body stays active while it slides out, so the buttons are disabled at once to keep a late
  // click from acting.
  SetButtonsInteractable(false);
  m_behaviour.Hide(*m_panel, *m_img_fade, m_hide_position, kPanelDimAlpha);
}

int PanelLevelComplete::CollectedStarsUpTo(int level) const {
  int sum = 0;
  // Levels count from 1 and the given level is included. The store is read afresh on every call,
  // and level 0 gives a sum of 0.
  for (int i = 1; i <= level; ++i) sum += keys::ReadStarLevel(engine().store(), i);
  return sum;
}

// On the last level of a world the star gate stands before the next one.
void PanelLevelComplete::PressNext() {
  const CommonStateGame* state = sb::Singleton<CommonStateGame>(engine());
  // Without a game state there is no level to measure, so the gate is skipped.
  if (state && state->isBan()) {
    const int level = state->CurrLevel;
    int residue = 0;
    // Three stars a level are possible: at level 10 that makes 30, and the gate's 70 percent asks
    // for 21. With 18 collected the residue is 3 and the gate opens; with 21 Next goes on.
    if (!m_panel_collect_star->CheckCollectStar(CollectedStarsUpTo(level), level * 3, residue)) {
      m_panel_collect_star->ShowPanel(residue);
      // This panel stays shown with its buttons enabled, so the player can still replay or go back
      // once the gate's panel is closed.
      return;
    }
  }
  HidePanel();
  engine().events().Broadcast(events::kNextScene);
}

}  // namespace game
