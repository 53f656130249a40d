#pragma once
// The main menu: comes out of black, settles the advertising consent question, plays the
// menu music, and leads to a level (always level 1 by Play, any open one by the level
// selection), the settings, the skins, the other games and the game service's screens.
#include <string>

#include "platform/scene/component.h"

namespace sb {
class Button;
}

namespace game {

class FadeImage;
class PanelGDPR;
class PanelOurGame;
class PanelSelectLevel;
class PanelSettings;
class PanelSkin;

class menu : public sb::Component {
 public:
  void load_level(const std::string& name);
  void show_panel_gdpr();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void ConnectButtons();
  void SettleConsent();

  FadeImage* m_fade_image = nullptr;
  PanelSelectLevel* m_panel_select_level = nullptr;
  PanelSettings* m_panel_settings = nullptr;
  PanelSkin* m_panel_skin = nullptr;
  PanelGDPR* m_panel_gdpr = nullptr;
  PanelOurGame* m_panel_our_game = nullptr;
  sb::Button* m_button_play = nullptr;
  sb::Button* m_button_level_select = nullptr;
  sb::Button* m_button_settings = nullptr;
  sb::Button* m_button_skin = nullptr;
  sb::Button* m_button_our_game = nullptr;
  sb::Button* m_button_achivement = nullptr;
  sb::Button* m_button_liderboard = nullptr;
  int m_on_load_level = 0;
  int m_on_press_gdpr = 0;
};

}  // namespace game
