#pragma once
// The services test scene's panel: buttons that ask for ads as the level flow does (loaded,
// then the pacing), report to the game service and send analytics events, and a text that
// shows what the services are doing and the game time (which stands still under a card).
#include <string>

#include "platform/scene/component.h"
#include "game/services/type_rewarded.h"

namespace sb {
class Text;
}

namespace game {

class ServicesTestPanel : public sb::Component {
 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void OnButton(const std::string& path, void (ServicesTestPanel::*action)());
  void RequestInterstitial();
  void RequestRewarded();
  void ShowAchievements();
  void ShowLeaderboard();
  void UnlockLevel5();
  void RaiseScore();
  void SendDeath();
  void OnRVF(int amount, std::string name, TypeRewarded type);

  sb::Text* m_status = nullptr;
  int m_requests = 0;
  int m_shown = 0;
  int m_score = 0;
  std::string m_lastReward = "none yet";
};

}  // namespace game
