/*
 * Ties the time scale to the panel: showing stops game time and hiding restores it, each before
 * the slide starts.
 */
#include "game/ui/frontend/panel_tutorial.h"

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "game/ui/frontend/panel_parts.h"
#include "game/core/panel_children.h"

namespace game {

void PanelTutorial::Awake() {
  m_bt_back = &RequireChild<sb::Button>(*this, "Panel/ButtonBack", "Button");
  FindPanelParts(*this, m_behaviour, m_panel, m_img_fade);
  ConnectClose(*m_bt_back, *m_panel, [this] { HidePanel(); });
}

void PanelTutorial::ShowPanel() {
  engine().time().SetTimeScale(0);
  m_behaviour.Show(*m_panel, *m_img_fade, m_start_position, m_alpha_fade);
}

void PanelTutorial::HidePanel() {
  // Set to 1 outright, whatever scale was in force before ShowPanel.
  engine().time().SetTimeScale(1);
  m_behaviour.Hide(*m_panel, *m_img_fade, m_hide_position, m_alpha_fade);
}

}  // namespace game
