#pragma once
// The game service: signs the player in once, before its first frame; unlocks achievements,
// posts the levels-completed score and opens the service's screens, all only once sign-in
// has succeeded (nothing is kept for later). One shared instance:
// sb::Singleton<GPS_manager>(engine).
#include <memory>
#include <string>

#include "platform/scene/component.h"

namespace game {

class GPS_manager : public sb::Component {
 public:
  bool IsSuccessAuthenticate() const { return m_is_success_authenticate; }
  // `id`: one of the GPGSIds names. Reports progress 100 (unlocked).
  void getTheAchiv(const std::string& id);
  // Widened to 64 bits for the service; `id`: GPGSIds::leaderboard_levels_completed.
  void SetScore(int score, const std::string& id);
  void ShowAchievement();
  void ShowLeaderboard();

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void OnAuthenticated(bool success) { m_is_success_authenticate = success; }
  // The service's identifier for a GPGSIds name; empty (logged) for a name it does not know.
  std::string ServiceId(const std::string& key) const;

  bool m_is_success_authenticate = false;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // the sign-in notice may outlive us
};

}  // namespace game
