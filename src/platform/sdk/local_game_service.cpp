/*
 * Serves sign-in, achievements and a leaderboard from records on this machine. Requests first pass
 * MayServe, which checks activation, the player where one is needed, and any identifier given;
 * reports then go to the records, and their outcome returns through a posted completion. The two
 * screens are built from the configured entries joined with those records, and share one slot that
 * a ticker empties when the screen is finished. Activate must come first, then a successful
 * Authenticate, before reports or screens work.
 */
#include "platform/sdk/local_game_service.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/sdk/sdk_services.h"

namespace sb {

namespace {
constexpr const char* kUnlockedIcon = "sprites/stars/panel_star.png";
constexpr const char* kLockedIcon = "sprites/stars/panel_star_slot.png";
constexpr const char* kPlayerIcon = "sprites/balls/PlayerBall_v3.png";
}  // namespace

std::string DisplayDate(const std::string& utcTime) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int year = 0, month = 0, day = 0;
  // Text that does not start with a date, or has a month outside 1 to 12, is returned unchanged.
  // Reading numbers drops leading zeros: "2026-03-05T10:00:00Z" gives "5 Mar 2026". The day is the
  // UTC one.
  if (std::sscanf(utcTime.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3 || month < 1 || month > 12) return utcTime;
  return std::to_string(day) + " " + kMonths[month - 1] + " " + std::to_string(year);
}

LocalGameService::LocalGameService(Engine& engine, SdkServices& services, std::filesystem::path recordsFile,
                                   bool signInSucceeds)
    : m_engine(engine), m_services(services), m_records(std::move(recordsFile), engine.log()),
      m_signInSucceeds(signInSucceeds) {
  services.AddTicker([this](double) {
    // A false from Tick ends the screen; freeing it here is what lets Open show another.
    if (m_screen && !m_screen->Tick()) m_screen.reset();
  });
}

LocalGameService::~LocalGameService() = default;

void LocalGameService::Activate() { m_active = true; }

void LocalGameService::Authenticate(Completion completed) {
  if (!MayServe("sign in", false)) return Complete(std::move(completed), false);
  // The signed-in state changes at delivery, not in this call, and before `completed` runs, so the
  // completion can already make reports.
  m_services.Post([this, completed = std::move(completed)] {
    m_authenticated = m_signInSucceeds;
    m_engine.log().Line(m_authenticated ? "game service: signed in as the local player"
                                        : "game service: sign-in failed (as the service script says)");
    if (completed) completed(m_authenticated);
  });
}

void LocalGameService::ReportProgress(const std::string& achievementId, double percent, Completion completed) {
  // A refused report stops at the &&, so the records are not touched and the completion gets
  // false.
  bool kept = MayServe("report an achievement", true, achievementId) && m_records.ReportProgress(achievementId, percent);
  Complete(std::move(completed), kept);
}

void LocalGameService::ReportScore(int64_t score, const std::string& leaderboardId, Completion completed) {
  bool kept = MayServe("report a score", true, leaderboardId) && m_records.ReportScore(leaderboardId, score);
  Complete(std::move(completed), kept);
}

void LocalGameService::ShowAchievementsUI() {
  if (!MayServe("show the achievements", true)) return;
  const std::vector<ServiceScreenRow> rows = AchievementRows();
  // Counting the rows that are not dim keeps the subtitle in step with the list: two such rows
  // among five give "Unlocked 2 of 5".
  const auto unlocked = std::count_if(rows.begin(), rows.end(), [](const ServiceScreenRow& r) { return !r.dim; });
  Open("Achievements", "Unlocked " + std::to_string(unlocked) + " of " + std::to_string(rows.size()), rows);
}

void LocalGameService::ShowLeaderboardUI() {
  if (MayServe("show the leaderboard", true))
    Open(m_services.config().leaderboard.name, "Your best on this device", LeaderboardRows());
}

void LocalGameService::SignOut() { m_authenticated = false; }

bool LocalGameService::MayServe(const char* what, bool needsPlayer, const std::string& id) const {
  std::string refusal;
  // The first failing check gives the logged reason: an inactive service with no player reports
  // the inactivity. An empty id skips the account check, as the screens and sign-in name none.
  if (!m_active) refusal = "the service is not the active social platform";
  else if (needsPlayer && !m_authenticated) refusal = "no player is signed in";
  else if (!id.empty() && !m_services.config().FindId(id)) refusal = "the service account has no \"" + id + "\"";
  if (refusal.empty()) return true;
  m_engine.log().Line(std::string("game service: cannot ") + what + ": " + refusal);
  return false;
}

void LocalGameService::Complete(Completion completed, bool success) {
  // An empty completion queues nothing. Others run from the queue, so the caller's code never
  // re-enters inside its own request.
  if (completed) m_services.Post([completed = std::move(completed), success] { completed(success); });
}

void LocalGameService::Open(const std::string& title, const std::string& subtitle,
                            const std::vector<ServiceScreenRow>& rows) {
  // A request made while either screen is open is ignored; the open one stays as it is.
  if (m_screen) return;
  m_screen = std::make_unique<ServiceScreen>(m_engine, m_services, title, subtitle, rows);
}

std::vector<ServiceScreenRow> LocalGameService::AchievementRows() const {
  std::vector<ServiceScreenRow> rows;
  for (const ServiceEntry& entry : m_services.config().achievements) {
    auto record = m_records.FindAchievement(entry.id);
    // A record alone is not enough: progress of 60 percent has an empty unlockedAt, so its row
    // still reads "Locked" and shows no percentage.
    const bool unlocked = record && !record->unlockedAt.empty();
    rows.push_back({unlocked ? kUnlockedIcon : kLockedIcon, entry.name,
                    unlocked ? "Unlocked " + DisplayDate(record->unlockedAt) : "Locked", !unlocked});
  }
  return rows;
}

std::vector<ServiceScreenRow> LocalGameService::LeaderboardRows() const {
  auto best = m_records.FindScore(m_services.config().leaderboard.id);
  // With no record the row is dim. With one the rank is the fixed text "#1", as the list holds
  // just this player: a best of 1200 reads "#1  You: 1200".
  if (!best) return {{kPlayerIcon, "You", "No score yet", true}};
  return {{kPlayerIcon, "#1  You: " + std::to_string(best->best), "Set on " + DisplayDate(best->reportedAt), false}};
}

}  // namespace sb
