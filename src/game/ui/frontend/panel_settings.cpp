/*
 * Loads the two audio switches from the store on waking, applies them as volumes and then listens
 * for changes. A later change is saved first and then passed to the sound manager as volume 1 or
 * 0. The consent button only raises a notice.
 */
#include "game/ui/frontend/panel_settings.h"

#include "game/audio/sound_manager.h"
#include "game/core/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/singleton.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "game/ui/frontend/panel_parts.h"
#include "game/core/panel_children.h"

namespace game {

void PanelSettings::Awake() {
  m_button_back = &RequireChild<sb::Button>(*this, "Panel/ButtonBack", "Button");
  m_toggle_sound = &RequireChild<sb::Toggle>(*this, "Panel/ButtonSound", "Toggle");
  m_toggle_music = &RequireChild<sb::Toggle>(*this, "Panel/ButtonMusic", "Toggle");
  m_button_gdpr_privacy = &RequireChild<sb::Button>(*this, "Panel/ButtonGDPR", "Button");
  FindPanelParts(*this, m_behaviour, m_panel, m_img_fade);
  ConnectClose(*m_button_back, *m_panel, [this] { HidePanel(); });
  // Both switches must be loaded before ApplyVolumes, which reads the toggles and not the store.
  LoadSwitch(keys::kMusicOn, *m_toggle_music);
  LoadSwitch(keys::kSoundOn, *m_toggle_sound);
  ApplyVolumes();
  // Connected only now, so that loading the switches writes nothing back.
  m_toggle_sound->onValueChanged.AddListener([this](bool on) { ToggleSound(on); });
  m_toggle_music->onValueChanged.AddListener([this](bool on) { ToggleMusic(on); });
  m_button_gdpr_privacy->onClick.AddListener([this] { OnPressButtonGDPR.Invoke(); });
}

void PanelSettings::LoadSwitch(const char* key, sb::Toggle& toggle) {
  sb::KeyValueStore& store = engine().store();
  // The default is written before the read below, so a missing key comes back as 1. A stored value
  // of 0 or less means off.
  if (!store.HasKey(key)) SaveSwitch(key, true);
  toggle.SetIsOn(store.GetInt(key) > 0);
}

void PanelSettings::SaveSwitch(const char* key, bool value) {
  sb::KeyValueStore& store = engine().store();
  store.SetInt(key, value ? 1 : 0);
  store.Save();
}

void PanelSettings::ApplyVolumes() {
  SoundManager* sound = sb::Singleton<SoundManager>(engine());
  // Without a sound manager the toggles still keep their loaded state.
  if (!sound) return;
  sound->SoundVolume(m_toggle_sound->IsOn() ? 1 : 0);
  sound->MusicVolume(m_toggle_music->IsOn() ? 1 : 0);
}

void PanelSettings::ToggleSound(bool value) {
  // Saved before the manager is looked up, so the choice is kept even when there is none.
  SaveSwitch(keys::kSoundOn, value);
  if (SoundManager* sound = sb::Singleton<SoundManager>(engine())) sound->SoundVolume(value ? 1 : 0);
}

void PanelSettings::ToggleMusic(bool value) {
  SaveSwitch(keys::kMusicOn, value);
  if (SoundManager* sound = sb::Singleton<SoundManager>(engine())) sound->MusicVolume(value ? 1 : 0);
}

void PanelSettings::ShowPanel() { m_behaviour.Show(*m_panel, *m_img_fade, m_start_position, 1); }

void PanelSettings::HidePanel() { m_behaviour.Hide(*m_panel, *m_img_fade, m_hide_position, 1); }

}  // namespace game
