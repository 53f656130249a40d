/*
 * Connects the consent panel's buttons on waking and turns each answer into two stored integers.
 * The No and YES listeners share one method, which writes both values, flushes the store and then
 * slides the panel away. The privacy button only opens a web address, so the question stays up
 * behind it.
 */
#include "game/ui/frontend/panel_gdpr.h"

#include "game/core/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "game/ui/frontend/panel_parts.h"
#include "game/ui/frontend/web_page.h"
#include "game/core/panel_children.h"

namespace game {

void PanelGDPR::Awake() {
  m_button_appodeal_privacy = &RequireChild<sb::Button>(*this, "Panel/ButtonAppodealPrivacy", "Button");
  // Only an object that is found is asked for its Button, so the pointer may stay null.
  if (sb::GameObject* analytics = gameObject().Find("Panel/ButtonAnalyticsPrivacy"))
    m_button_analytics_privacy = analytics->GetComponent<sb::Button>();
  m_button_no = &RequireChild<sb::Button>(*this, "Panel/ButtonNo", "Button");
  m_button_yes = &RequireChild<sb::Button>(*this, "Panel/ButtonYES", "Button");
  FindPanelParts(*this, m_behaviour, m_panel, m_img_fade);
  m_button_appodeal_privacy->onClick.AddListener(
      [this] { OpenWebAddress(engine(), WebAddress(engine(), &sb::ServicesConfig::Web::privacyPolicy)); });
  m_button_no->onClick.AddListener([this] { Answer(1); });
  m_button_yes->onClick.AddListener([this] { Answer(0); });
}

// Flushed at once: an answer lost to a kill would leave the question open and the next start
// serving personalised ads to a player who said No.
void PanelGDPR::Answer(int result_gdpr_sdk) {
  sb::KeyValueStore& store = engine().store();
  store.SetInt(keys::kResultGdpr, 1);
  store.SetInt(keys::kResultGdprSdk, result_gdpr_sdk);
  store.Save();
  // An answer that comes when the body is already inactive is still stored, but starts no second
  // slide.
  if (m_panel->activeSelf()) HidePanel();
}

void PanelGDPR::ShowPanel() { m_behaviour.Show(*m_panel, *m_img_fade, m_start_position, 1); }

void PanelGDPR::HidePanel() { m_behaviour.Hide(*m_panel, *m_img_fade, m_hide_position, 1); }

}  // namespace game
