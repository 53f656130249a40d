#pragma once
// The game service of this machine: sign-in succeeds unless the service script says it fails;
// achievements and leaderboard scores are kept in GameServiceRecords; the achievements and
// leaderboard screens are ServiceScreens over the game. Everything but Activate and SignOut
// needs a signed-in player; completions reach the game at the frame's notice point.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/sdk/game_service.h"
#include "platform/sdk/game_service_records.h"
#include "platform/sdk/service_screen.h"

namespace sb {

class Engine;
class SdkServices;

class LocalGameService : public GameService {
 public:
  LocalGameService(Engine& engine, SdkServices& services, std::filesystem::path recordsFile, bool signInSucceeds);
  ~LocalGameService() override;

  void Activate() override;
  void Authenticate(Completion completed) override;
  bool IsAuthenticated() const override { return m_authenticated; }
  void ReportProgress(const std::string& achievementId, double percent, Completion completed) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Completion completed) override;
  void ShowAchievementsUI() override;
  void ShowLeaderboardUI() override;
  void SignOut() override;

  const GameServiceRecords& Records() const { return m_records; }

 private:
  // False (logged) when `what` may not happen now: the service not active, no player signed
  // in (where one is needed), an identifier the service account does not have.
  bool MayServe(const char* what, bool needsPlayer, const std::string& id = "") const;
  void Complete(Completion completed, bool success);
  void Open(const std::string& title, const std::string& subtitle, const std::vector<ServiceScreenRow>& rows);
  std::vector<ServiceScreenRow> AchievementRows() const;
  std::vector<ServiceScreenRow> LeaderboardRows() const;

  Engine& m_engine;
  SdkServices& m_services;
  GameServiceRecords m_records;
  bool m_signInSucceeds;
  bool m_active = false;
  bool m_authenticated = false;
  std::unique_ptr<ServiceScreen> m_screen;
};

// "2026-12-24T07:30:01.123Z" as the screens show it: "24 Dec 2026".
std::string DisplayDate(const std::string& utcTime);

}  // namespace sb
