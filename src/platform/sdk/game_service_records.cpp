/*
 * Keeps achievement progress and best scores in an SQLite file. The constructor checks the file
 * through OpenChecked, which creates the tables, accepts the file, or has Replace start a fresh
 * one with whatever Salvage could read. If that fails, m_db stays null, and reports then return
 * false and lookups return nothing. Reports merge into the stored row, so neither progress nor a
 * best score goes down.
 */
#include "platform/sdk/game_service_records.h"

#include <cmath>
#include <functional>
#include <map>

#include "platform/core/excerpt.h"
#include "platform/core/log.h"
#include "platform/sdk/utc_time.h"
#include "platform/store/sqlite_file.h"

namespace sb {

namespace fs = std::filesystem;
using sqlite::SqlError;
using sqlite::Statement;

namespace {
constexpr const char* kSchema =
    "CREATE TABLE achievements (id TEXT PRIMARY KEY, percent REAL NOT NULL, unlocked_at TEXT);"
    "CREATE TABLE scores (leaderboard TEXT PRIMARY KEY, best INTEGER NOT NULL, reported_at TEXT NOT NULL);";

// Must describe the same tables as kSchema, with name, type, NOT NULL and primary key for each
// column. If the two differ, OpenChecked takes a file it made itself for a foreign one and sets it
// aside at the next start.
const std::vector<sqlite::SchemaObject> kLayout{
    {"table", "achievements", {{"id", "TEXT", false, true}, {"percent", "REAL", true, false}, {"unlocked_at", "TEXT", false, false}}},
    {"table", "scores", {{"leaderboard", "TEXT", false, true}, {"best", "INTEGER", true, false}, {"reported_at", "TEXT", true, false}}},
};

// On a key already there it sets best to itself, so an existing row keeps its values.
constexpr const char* kTrialWrite =
    "INSERT INTO scores (leaderboard, best, reported_at) VALUES ('', 0, '') "
    "ON CONFLICT(leaderboard) DO UPDATE SET best = best";

// With 40 stored, a report of 25 leaves 40. A report of 100 stores 100 and the time; a later one
// keeps that first time, as coalesce prefers the stored value. Below 100 the CASE yields NULL, so
// no time is set.
constexpr const char* kProgress =
    "INSERT INTO achievements (id, percent, unlocked_at) VALUES (?1, ?2, CASE WHEN ?2 >= 100 THEN ?3 END) "
    "ON CONFLICT(id) DO UPDATE SET percent = max(percent, excluded.percent), "
    "unlocked_at = coalesce(unlocked_at, excluded.unlocked_at)";

// With 900 stored, a report of 700 or of 900 again changes nothing, not even reported_at. The
// statement still succeeds.
constexpr const char* kScore =
    "INSERT INTO scores (leaderboard, best, reported_at) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(leaderboard) DO UPDATE SET best = excluded.best, reported_at = excluded.reported_at "
    "WHERE excluded.best > best";

bool IsNumber(int type) { return type == SQLITE_INTEGER || type == SQLITE_FLOAT; }
}  // namespace

// What reads correctly from a damaged file; a key met twice (past a damaged index) keeps the
// higher progress and the best score.
struct GameServiceRecords::Salvaged {
  std::map<std::string, Achievement> achievements;
  std::map<std::string, Score> scores;
  int leftOut = 0;

  size_t Count() const { return achievements.size() + scores.size(); }
  // A row of 50 without a time and one of 100 with a time merge into 100 with that time. When both
  // have a time, the one read first stays.
  void Keep(const std::string& id, Achievement a) {
    auto [it, fresh] = achievements.emplace(id, a);
    if (fresh) return;
    it->second.percent = std::max(it->second.percent, a.percent);
    if (it->second.unlockedAt.empty()) it->second.unlockedAt = a.unlockedAt;
  }
  // The row is replaced whole, so the time stays with its own score; on a tie the one read first
  // stays.
  void Keep(const std::string& id, Score s) {
    auto [it, fresh] = scores.emplace(id, s);
    if (!fresh && s.best > it->second.best) it->second = s;
  }
};

// A failure to open is logged and does not leave the constructor.
GameServiceRecords::GameServiceRecords(fs::path file, Log& log) : m_file(std::move(file)), m_log(log) {
  std::string failure;
  try {
    OpenChecked();
    return;
  } catch (const SqlError& e) {
    failure = sqlite::IsLockCode(e.code) ? "in use by another program" : e.message;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // Closing null does nothing, so this also holds when the open failed or Replace had already
  // closed the file.
  sqlite3_close_v2(m_db);
  m_db = nullptr;
  m_log.Error("game service: cannot use " + m_file.string() + ": " + sqlite::OneLine(failure));
}

GameServiceRecords::~GameServiceRecords() { sqlite3_close_v2(m_db); }

// The layout is checked before anything else, because the trial write and the salvage queries name
// its tables and columns.
void GameServiceRecords::OpenChecked() {
  m_db = sqlite::Open(m_file.string());
  std::string unusable;  // set aside with nothing kept
  std::optional<std::string> damage;
  try {
    const std::vector<sqlite::SchemaObject> layout = sqlite::Layout(m_db);
    if (layout.empty()) {
      sqlite::UseDurableWrites(m_db);
      // One transaction for both tables: if it is cut short, the next start finds an empty layout
      // and tries again, not a half-made one that would be set aside.
      sqlite::Exec(m_db, "BEGIN IMMEDIATE");
      sqlite::Exec(m_db, kSchema);
      sqlite::Exec(m_db, "COMMIT");
      return;
    }
    if (layout != kLayout) {
      unusable = "tables of another layout";
    } else {
      damage = sqlite::IntegrityProblem(m_db);
      if (!damage) damage = sqlite::WriteProblem(m_db, kTrialWrite);
      if (!damage) return sqlite::UseDurableWrites(m_db);
    }
  } catch (const SqlError& e) {
    // Errors that are not damage, such as a lock held by another program, go up to the
    // constructor, so a file that is merely busy is not moved away.
    if (!sqlite::IsDamageCode(e.code)) throw;
    unusable = e.message;
  }
  const std::string file = m_file.string();
  if (!unusable.empty()) {
    const std::string why = sqlite::OneLine(Excerpt(unusable));
    const std::string aside = Replace(why, {});
    m_log.Line("game service: " + file + " could not be used (" + why + "); moved it to " + aside +
               " and started new records");
    return;
  }
  // Has to come before Replace, which closes the connection these rows are read through.
  const Salvaged kept = Salvage();
  const std::string why = sqlite::OneLine(Excerpt(*damage));
  const std::string aside = Replace(why, kept);
  m_log.Line("game service: " + file + " is damaged (" + why + "); kept it as " + aside + " and wrote the " +
             std::to_string(kept.Count()) + " records that read correctly to a fresh file" +
             (kept.leftOut ? " (" + std::to_string(kept.leftOut) + " rows left out)" : ""));
}

std::string GameServiceRecords::Replace(const std::string& why, const Salvaged& kept) {
  sqlite3_close_v2(m_db);
  // Cleared at once, so that if a later step throws, the constructor does not close the same
  // handle a second time.
  m_db = nullptr;
  const std::string aside = sqlite::ReplaceWithFresh(m_file.string(), why, [&kept](sqlite3* fresh) {
    sqlite::Exec(fresh, kSchema);
    Statement achievement(fresh, "INSERT INTO achievements (id, percent, unlocked_at) VALUES (?1, ?2, ?3)");
    for (const auto& [id, a] : kept.achievements) {
      achievement.Bind(1, id);
      achievement.Bind(2, a.percent);
      // An empty time goes back as NULL. Stored as empty text, it would count as a value for the
      // coalesce in kProgress, and a later unlock would get no time.
      if (a.unlockedAt.empty()) achievement.BindNull(3);
      else achievement.Bind(3, a.unlockedAt);
      achievement.Run();
    }
    Statement score(fresh, "INSERT INTO scores (leaderboard, best, reported_at) VALUES (?1, ?2, ?3)");
    for (const auto& [id, s] : kept.scores) {
      score.Bind(1, id);
      score.Bind(2, s.best);
      score.Bind(3, s.reportedAt);
      score.Run();
    }
  });
  m_db = sqlite::Open(m_file.string());
  sqlite::UseDurableWrites(m_db);
  return aside;
}

namespace {
// Runs `keep` on every row of the query, the table read in its own order past any damaged
// index; damage that stops the reading keeps the rows read so far.
void ReadPastDamage(sqlite3* db, const char* sql, const std::function<void(const Statement&)>& keep) {
  try {
    Statement st(db, sql);
    while (st.Step()) keep(st);
  } catch (const SqlError& e) {
    // Only errors that mean unreadable data end the reading quietly; others are passed on, and the
    // file is then not replaced.
    if (!sqlite::IsUnreadableCode(e.code)) throw;
  }
}
}  // namespace

GameServiceRecords::Salvaged GameServiceRecords::Salvage() const {
  Salvaged kept;
  ReadPastDamage(m_db, "SELECT id, percent, unlocked_at FROM achievements NOT INDEXED", [&kept](const Statement& st) {
    // SQLite lets a column hold values of other types than declared, so each value's type is
    // checked before use. leftOut counts rows that were read and refused, not those beyond the
    // point where reading stopped.
    const bool good = st.Type(0) == SQLITE_TEXT && IsNumber(st.Type(1)) && std::isfinite(st.Real(1)) &&
                      (st.Type(2) == SQLITE_NULL || st.Type(2) == SQLITE_TEXT);
    if (good) kept.Keep(st.Text(0), Achievement{st.Real(1), st.Text(2)});
    else ++kept.leftOut;
  });
  ReadPastDamage(m_db, "SELECT leaderboard, best, reported_at FROM scores NOT INDEXED", [&kept](const Statement& st) {
    const bool good = st.Type(0) == SQLITE_TEXT && st.Type(1) == SQLITE_INTEGER && st.Type(2) == SQLITE_TEXT;
    if (good) kept.Keep(st.Text(0), Score{st.Int(1), st.Text(2)});
    else ++kept.leftOut;
  });
  return kept;
}

// Both statements share one numbering: ?1 is the key, ?2 the number and ?3 the current time. True
// means the statement ran, not that the stored value changed: a lower score also returns true.
bool GameServiceRecords::Execute(const std::string& what, const char* sql, const std::string& id,
                                 std::variant<double, int64_t> number) const {
  if (!m_db) return false;
  try {
    Statement s(m_db, sql);
    s.Bind(1, id);
    // The visit binds the number in its own type, so a score stays a 64-bit integer and does not
    // pass through double.
    std::visit([&s](auto n) { s.Bind(2, n); }, number);
    s.Bind(3, UtcTimeText());
    s.Run();
    return true;
  } catch (const SqlError& e) {
    m_log.Error("game service: cannot record " + what + " for \"" + Excerpt(id) + "\": " + sqlite::OneLine(e.message));
    return false;
  }
}

bool GameServiceRecords::ReportProgress(const std::string& achievementId, double percent) {
  return Execute("the achievement's progress", kProgress, achievementId, percent);
}

bool GameServiceRecords::ReportScore(const std::string& leaderboardId, int64_t score) {
  return Execute("the score", kScore, leaderboardId, score);
}

// An unknown id, a file that could not be opened and a failed read all give nullopt, so the caller
// cannot tell them apart. A NULL unlocked_at is read through Text like any other value.
std::optional<GameServiceRecords::Achievement> GameServiceRecords::FindAchievement(const std::string& achievementId) const {
  if (!m_db) return std::nullopt;
  try {
    Statement s(m_db, "SELECT percent, unlocked_at FROM achievements WHERE id = ?1");
    s.Bind(1, achievementId);
    if (!s.Step()) return std::nullopt;
    return Achievement{s.Real(0), s.Text(1)};
  } catch (const SqlError&) {
    return std::nullopt;
  }
}

// Gives the stored best, which may be higher than the score last reported. Read errors end in
// nullopt here too, and are not logged.
std::optional<GameServiceRecords::Score> GameServiceRecords::FindScore(const std::string& leaderboardId) const {
  if (!m_db) return std::nullopt;
  try {
    Statement s(m_db, "SELECT best, reported_at FROM scores WHERE leaderboard = ?1");
    s.Bind(1, leaderboardId);
    if (!s.Step()) return std::nullopt;
    return Score{s.Int(0), s.Text(1)};
  } catch (const SqlError&) {
    return std::nullopt;
  }
}

}  // namespace sb
