/*
 * Finds the panel's parts on waking and connects its two buttons, one to a web address and the
 * other to the guarded close. Showing and hiding dereference the body and fade found there, so
 * Awake must run first.
 */
#include "game/ui/frontend/panel_our_game.h"

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "game/ui/frontend/panel_parts.h"
#include "game/ui/frontend/web_page.h"
#include "game/core/panel_children.h"

namespace game {

void PanelOurGame::Awake() {
  m_button_go_to_vornax_games = &RequireChild<sb::Button>(*this, "Panel/ButtonGoToVORNAX", "Button");
  m_button_back = &RequireChild<sb::Button>(*this, "Panel/ButtonBack", "Button");
  FindPanelParts(*this, m_behaviour, m_panel, m_img_fade);
  m_button_go_to_vornax_games->onClick.AddListener(
      [this] { OpenWebAddress(engine(), WebAddress(engine(), &sb::ServicesConfig::Web::storeDeveloperPage)); });
  // A press while the body is inactive is ignored.
  ConnectClose(*m_button_back, *m_panel, [this] { HidePanel(); });
}

void PanelOurGame::ShowPanel() { m_behaviour.Show(*m_panel, *m_img_fade, m_start_position, 0.5f); }

void PanelOurGame::HidePanel() { m_behaviour.Hide(*m_panel, *m_img_fade, m_hide_position, 1); }

}  // namespace game
