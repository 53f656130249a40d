#pragma once
// The online game service as the game uses it: sign-in, achievement progress, leaderboard
// scores, the service's own achievement and leaderboard screens, sign-out. Completion
// notices reach the game on the main loop, at the frame's notice point (see SdkServices).
#include <cstdint>
#include <functional>
#include <string>

namespace sb {

class GameService {
 public:
  using Completion = std::function<void(bool success)>;
  virtual ~GameService() = default;
  // Makes this service the active social platform.
  virtual void Activate() = 0;
  virtual void Authenticate(Completion completed) = 0;
  virtual bool IsAuthenticated() const = 0;
  // `percent` 100 unlocks the achievement.
  virtual void ReportProgress(const std::string& achievementId, double percent, Completion completed) = 0;
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, Completion completed) = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void SignOut() = 0;
};

}  // namespace sb
