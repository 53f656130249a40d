/*
 * Wires the quit question on waking: one button asks the engine to quit, the other slides the
 * panel away if its body is active. Showing and hiding use the parts found by Awake.
 */
#include "game/ui/frontend/panel_quit.h"

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "game/ui/frontend/panel_parts.h"
#include "game/core/panel_children.h"

namespace game {

void PanelQuit::Awake() {
  m_button_yes = &RequireChild<sb::Button>(*this, "Panel/ButtonYES", "Button");
  m_button_back = &RequireChild<sb::Button>(*this, "Panel/ButtonBack", "Button");
  FindPanelParts(*this, m_behaviour, m_panel, m_img_fade);
  // The panel is not hidden first.
  m_button_yes->onClick.AddListener([this] { engine().RequestQuit(); });
  ConnectClose(*m_button_back, *m_panel, [this] { HidePanel(); });
}

void PanelQuit::ShowPanel() { m_behaviour.Show(*m_panel, *m_img_fade, m_start_position, 0.9f); }

void PanelQuit::HidePanel() { m_behaviour.Hide(*m_panel, *m_img_fade, m_hide_position, 0.9f); }

}  // namespace game
