#pragma once
// The local game service's records: unlocked achievements with the time they were unlocked and
// the best score of each leaderboard, in an SQLite file of their own in the data folder (beside
// the saved keys, not among them). Each report is one transaction, so a kill keeps the
// records before it or after it, never half of one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace sb {

class Log;

class GameServiceRecords {
 public:
  // The file is checked at open as the store is (its tables and columns, its integrity,
  // whether it takes writes). A damaged one is kept aside as "<file>.unreadable" (or
  // ".unreadable.N") and the records that read correctly go to a fresh file; one that is not
  // SQLite or holds tables of another layout is kept aside and fresh records start. Each is
  // one log line. When no file can be used (another program holds it, the folder cannot be
  // written) the records stay unavailable and every report fails.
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
  void OpenChecked();
  struct Salvaged;
  // Keeps the file aside and puts fresh records in its place, `kept` among them; returns the
  // name the old file is kept under.
  std::string Replace(const std::string& why, const Salvaged& kept);
  // Every row of a damaged file that reads correctly.
  Salvaged Salvage() const;
  // Runs a report: ?1 the id, ?2 the number, ?3 the time now.
  bool Execute(const std::string& what, const char* sql, const std::string& id, std::variant<double, int64_t> number) const;

  std::filesystem::path m_file;
  Log& m_log;
  sqlite3* m_db = nullptr;
};

}  // namespace sb
