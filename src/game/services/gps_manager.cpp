/*
 * Gates the service calls on one flag that the sign-in callback sets. Reports made before that
 * return silently, while an unknown name is logged and then dropped, so callers need no checks of
 * their own.
 */
#include "game/services/gps_manager.h"

#include "platform/engine/engine.h"
#include "platform/sdk/sdk_services.h"

namespace game {

namespace {
constexpr double kUnlocked = 100.0;
}  // namespace

void GPS_manager::Start() {
  sb::GameService& service = engine().Get<sb::SdkServices>().gameService();
  service.Activate();
  // The callback holds a weak reference to m_alive, which dies with this object. An answer that
  // arrives later finds it expired and does not touch this; the test must come before the member
  // call.
  std::weak_ptr<bool> alive = m_alive;
  service.Authenticate([this, alive](bool success) {
    if (!alive.expired()) OnAuthenticated(success);
  });
}

void GPS_manager::OnDisable() {
  if (auto* services = engine().TryGet<sb::SdkServices>()) services->gameService().SignOut();
}

void GPS_manager::getTheAchiv(const std::string& id) {
  if (!m_is_success_authenticate) return;
  const std::string serviceId = ServiceId(id);
  // An empty identifier means the lookup failed and was already logged, so nothing is sent.
  if (!serviceId.empty()) engine().Get<sb::SdkServices>().gameService().ReportProgress(serviceId, kUnlocked, nullptr);
}

void GPS_manager::SetScore(int score, const std::string& id) {
  if (!m_is_success_authenticate) return;
  const std::string serviceId = ServiceId(id);
  if (!serviceId.empty())
    engine().Get<sb::SdkServices>().gameService().ReportScore(static_cast<int64_t>(score), serviceId, nullptr);
}

void GPS_manager::ShowAchievement() {
  if (m_is_success_authenticate) engine().Get<sb::SdkServices>().gameService().ShowAchievementsUI();
}

void GPS_manager::ShowLeaderboard() {
  if (m_is_success_authenticate) engine().Get<sb::SdkServices>().gameService().ShowLeaderboardUI();
}

std::string GPS_manager::ServiceId(const std::string& key) const {
  if (const sb::ServiceEntry* entry = engine().Get<sb::SdkServices>().config().FindKey(key)) return entry->id;
  engine().log().Error("GPS_manager: config/services.json has no achievement or leaderboard \"" + key + "\"");
  return "";
}

}  // namespace game
