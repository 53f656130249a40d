#pragma once
// The conductor of a level scene, on the object that holds the level's canvas: reads the
// level number from the scene's name, brings the level out of black with its music, wires the
// pause button, and answers the main events: a finish saves progress and shows the level
// complete panel, a death shows the game over panel, and scene changes go through the fader.
#include <string>

#include "platform/scene/component.h"

namespace sb {
class Button;
}

namespace game {

class LevelPanel;
class ScreenFader;

class LevelManager : public sb::Component {
 public:
  static constexpr float kGameOverDelay = 1;         // death to game over panel
  static constexpr float kAfterInterstitial = 0.2f;  // interstitial to game over panel
  static constexpr float kFirstNextDelay = 3;        // level 1 to level 2, with an interstitial
  static constexpr float kNextDelay = 0.5f;

  LevelPanel* m_panel_level_complete = nullptr;
  LevelPanel* m_panel_game_over = nullptr;
  LevelPanel* m_panel_pause = nullptr;
  ScreenFader* m_fade_image = nullptr;
  std::string m_level_name;
  int m_curr_number_level = 0;
  sb::Button* m_button_pause = nullptr;

  void FinishLevel();
  void LoadLevel(std::string name);
  void NextScene();
  void DestroyPlayer();
  // Drops a pending game over panel: the replayed run must not meet the last run's death.
  void Restart();
  void SaveProgress();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  sb::Task ShowVideoAndNextScene(std::string name);
  sb::Task CoroutineDestroyPlayer();
  void SendLevelNotices() const;
  void FadeAndLoad(std::string name);

  sb::TaskHandle m_destroy_player_task;
  bool m_is_leaving_for_next = false;  // until the scene changes
};

}  // namespace game
