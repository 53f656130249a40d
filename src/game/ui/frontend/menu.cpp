/*
 * Awake collects the panels and buttons and connects the clicks, OnEnable subscribes to two panel
 * events, and Start uncovers the screen, settles consent and starts the music. Play and the level
 * selection both end in load_level, which covers the screen before the scene changes. The consent
 * panel opens either from Start, when the stored answer calls for it, or from the settings panel.
 */
#include "game/ui/frontend/menu.h"

#include <array>
#include <string_view>

#include "game/audio/sound_manager.h"
#include "game/core/game_events.h"
#include "game/core/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/device/device.h"
#include "platform/engine/singleton.h"
#include "platform/ui/button.h"
#include "game/services/gps_manager.h"
#include "game/ui/fade_image.h"
#include "game/ui/frontend/panel_gdpr.h"
#include "game/ui/frontend/panel_our_game.h"
#include "game/ui/frontend/panel_select_level.h"
#include "game/ui/frontend/panel_settings.h"
#include "game/ui/frontend/panel_skin.h"
#include "game/core/panel_children.h"

namespace game {

namespace {

// Languages whose players are never asked: their ads are non-personalised without a question.
// Chinese Simplified and Traditional are both "zh" as two-letter codes.
constexpr std::array<std::string_view, 10> kSettledLanguages = {"ru", "ja", "ko", "zh", "id",
                                                                "uk", "vi", "af", "ar", "be"};

// Matches the whole code exactly: "zh" is settled, while a longer form such as "zh-TW" would not
// be.
bool IsSettledLanguage(const std::string& language) {
  for (std::string_view settled : kSettledLanguages)
    if (language == settled) return true;
  return false;
}

}  // namespace

void menu::Awake() {
  m_fade_image = &RequireChild<FadeImage>(*this, "Canvas/ImageFade", "FadeImage");
  m_panel_select_level = &RequireChild<PanelSelectLevel>(*this, "Canvas/PanelSelectLevel", "PanelSelectLevel");
  m_panel_settings = &RequireChild<PanelSettings>(*this, "Canvas/PanelSettings", "PanelSettings");
  m_panel_skin = &RequireChild<PanelSkin>(*this, "Canvas/PanelSkin", "PanelSkin");
  m_panel_gdpr = &RequireChild<PanelGDPR>(*this, "Canvas/PanelGDPR", "PanelGDPR");
  m_panel_our_game = &RequireChild<PanelOurGame>(*this, "Canvas/PanelOurGame", "PanelOurGame");
  m_button_play = &RequireChild<sb::Button>(*this, "Canvas/ButtonPlay", "Button");
  m_button_level_select = &RequireChild<sb::Button>(*this, "Canvas_4/ButtonLevelSelect", "Button");
  m_button_settings = &RequireChild<sb::Button>(*this, "Canvas/ButtonSettings", "Button");
  m_button_skin = &RequireChild<sb::Button>(*this, "Canvas/ButtonSkin", "Button");
  m_button_our_game = &RequireChild<sb::Button>(*this, "Canvas/ButtonOurGame", "Button");
  m_button_achivement = &RequireChild<sb::Button>(*this, "Canvas/ButtonAchivement", "Button");
  m_button_liderboard = &RequireChild<sb::Button>(*this, "Canvas/ButtonLiderboard", "Button");
  // Comes last because ConnectButtons uses the button pointers found above.
  ConnectButtons();
}

void menu::ConnectButtons() {
  m_button_play->onClick.AddListener([this] { load_level("level_1"); });
  m_button_level_select->onClick.AddListener([this] { m_panel_select_level->ShowPanel(); });
  m_button_settings->onClick.AddListener([this] { m_panel_settings->ShowPanel(); });
  m_button_skin->onClick.AddListener([this] { m_panel_skin->ShowPanel(); });
  m_button_our_game->onClick.AddListener([this] { m_panel_our_game->ShowPanel(); });
  m_button_achivement->onClick.AddListener([this] {
    // The service is looked up at each click, not stored, and without one the click does nothing.
    if (GPS_manager* service = sb::Singleton<GPS_manager>(engine())) service->ShowAchievement();
  });
  m_button_liderboard->onClick.AddListener([this] {
    if (GPS_manager* service = sb::Singleton<GPS_manager>(engine())) service->ShowLeaderboard();
  });
}

void menu::OnEnable() {
  // AddListener returns a number that OnDisable needs to remove this same listener; a lambda
  // cannot be compared to find it again. The panels were found in Awake, so they are set by now.
  m_on_load_level = m_panel_select_level->OnLoadLevel.AddListener([this](const std::string& name) { load_level(name); });
  m_on_press_gdpr = m_panel_settings->OnPressButtonGDPR.AddListener([this] { show_panel_gdpr(); });
}

void menu::OnDisable() {
  m_panel_select_level->OnLoadLevel.RemoveListener(m_on_load_level);
  m_panel_settings->OnPressButtonGDPR.RemoveListener(m_on_press_gdpr);
}

void menu::Start() {
  // Black shows the cover at full alpha at once; SetFade then starts the one-second fade that
  // clears it.
  m_fade_image->Black();
  m_fade_image->SetFade(false);
  SettleConsent();
  if (SoundManager* sound = sb::Singleton<SoundManager>(engine())) sound->PlayMusic("Music_1", true);
}

void menu::SettleConsent() {
  sb::KeyValueStore& store = engine().store();
  if (IsSettledLanguage(engine().Get<sb::Device>().SystemLanguage())) {
    // Both results are written at every menu start in such a language, replacing an earlier stored
    // answer, and the return skips the question.
    store.SetInt(keys::kResultGdpr, 1);
    store.SetInt(keys::kResultGdprSdk, 1);
    return;
  }
  // An unanswered question reads as kConsentDefault. Only 0 opens the panel; any other stored
  // value counts as an answer.
  const int consent = store.GetInt(keys::kResultGdpr, keys::kConsentDefault);
  engine().log().Line("consentInt = " + std::to_string(consent));
  if (consent == 0) show_panel_gdpr();
}

void menu::load_level(const std::string& name) {
  // The name is captured by value because the notice runs about a second later, when the caller's
  // string may be gone. A second call during the fade restarts it and replaces the notice, so the
  // last level asked for is loaded.
  m_fade_image->SetFade(true, [this, name] { engine().scenes().LoadScene(name); });
  // Sent as the fade begins, not when it ends, so listeners can act while the screen is still
  // darkening.
  engine().events().Broadcast(events::kVolumeOff, true);
}

void menu::show_panel_gdpr() { m_panel_gdpr->ShowPanel(); }

}  // namespace game
