#pragma once
// The local game service's records: unlocked achievements with the time they were unlocked and
// the best score of each leaderboard, in an SQLite file of their own in the data folder (beside
// the saved keys, not among them). Each report is one transaction, so a kill keeps the
// records before it or after it, never half of one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace sb {

class Log;

class GameServiceRecords {
 public:
  // A file that cannot be used is moved aside to "<file>.unreadable" (logged) and a fresh
  // one started; when none can be made the records stay unavailable and every report fails.
  GameServiceRecords(std::filesystem::path file, Log& log);
  ~GameServiceRecords();
  GameServiceRecords(const GameServiceRecords&) = delete;
  GameServiceRecords& operator=(const GameServiceRecords&) = delete;

  struct Achievement {
    double percent = 0;
    std::string unlockedAt;  // UTC, empty while below 100 percent
  };
  struct Score {
    int64_t best = 0;
    std::string reportedAt;  // UTC time of the best
  };

  // Progress only rises; the first report of 100 percent sets the time. False when not kept.
  bool ReportProgress(const std::string& achievementId, double percent);
  // Keeps the higher of the best and `score`. False when not kept.
  bool ReportScore(const std::string& leaderboardId, int64_t score);
  std::optional<Achievement> FindAchievement(const std::string& achievementId) const;
  std::optional<Score> FindScore(const std::string& leaderboardId) const;

 private:
  bool Open();
  // Runs a report: ?1 the id, ?2 the number that `bindNumber` binds, ?3 the time now.
  bool Execute(const std::string& what, const char* sql, const std::string& id,
               const std::function<int(sqlite3_stmt*)>& bindNumber) const;

  std::filesystem::path m_file;
  Log& m_log;
  sqlite3* m_db = nullptr;
};

}  // namespace sb
