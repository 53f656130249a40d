/*
 * Computes how many stars are missing from the required share and, on request, shows that number
 * in a sliding panel. Checking and showing are separate steps: the caller passes the residue from
 * the first to the second.
 */
#include "game/ui/panel_collect_star.h"

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "game/core/panel_children.h"

namespace game {

void PanelCollectStar::Awake() {
  m_text = &RequireChild<sb::Text>(*this, "Panel/TextStarNeed", "Text");
  m_button_back = &RequireChild<sb::Button>(*this, "Panel/ButtonBack", "Button");
  m_img_fade = &RequireChild<sb::Image>(*this, "Fade", "Image");
  m_panel = &RequireChild(*this, "Panel");
  m_behaviour.Conceal(*m_panel, *m_img_fade);
  m_button_back->onClick.AddListener([this] {
    if (m_panel->activeSelf()) HidePanel();
  });
}

bool PanelCollectStar::CheckCollectStar(int collect_star, int max_star, int& residue_star) const {
  // Integer division rounds the target down: of 15 stars, 1050 / 100 gives 10. With 8 collected 2
  // are missing; with 12 the result is -2, which passes with a residue of 0.
  const int need = max_star * m_procent_pass_star / 100 - collect_star;
  residue_star = need > 0 ? need : 0;
  return need <= 0;
}

void PanelCollectStar::ShowPanel(int need_collect_star) {
  m_text->text = std::to_string(need_collect_star);
  m_behaviour.Show(*m_panel, *m_img_fade, m_start_position, m_alpha_fade);
}

void PanelCollectStar::HidePanel() { m_behaviour.Hide(*m_panel, *m_img_fade, m_hide_position, m_alpha_fade); }

}  // namespace game
