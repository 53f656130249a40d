/*
 * Keeps achievement progress and best scores in two SQLite tables, one row per identifier. The
 * constructor opens the file and, if that fails, moves it aside and tries once more. Reports go
 * through Execute, which fills three placeholders in an upsert, so the rule for what a new report
 * may change sits in the SQL and not in C++. Lookups prepare their own queries. All of them depend
 * on m_db: while it is null, reports return false and lookups return nothing.
 */
#include "platform/sdk/game_service_records.h"

#include <sqlite3.h>

#include "platform/core/log.h"
#include "platform/sdk/utc_time.h"

namespace sb {

namespace fs = std::filesystem;

namespace {
// Runs at each open, so it must leave existing tables alone. It also proves the file usable:
// SQLite reads a file lazily, and one that is not a database often fails only here, not in the
// open call.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS achievements (id TEXT PRIMARY KEY, percent REAL NOT NULL, unlocked_at TEXT);"
    "CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT PRIMARY KEY, best INTEGER NOT NULL, reported_at TEXT NOT NULL);";

// Reports of 40, 100 and then 60 leave percent at 100 and unlocked_at at the time of the second:
// max keeps the highest number, coalesce keeps the first time that is not NULL. Below 100 the CASE
// has no ELSE and so yields NULL.
constexpr const char* kProgress =
    "INSERT INTO achievements (id, percent, unlocked_at) VALUES (?1, ?2, CASE WHEN ?2 >= 100 THEN ?3 END) "
    "ON CONFLICT(id) DO UPDATE SET percent = max(percent, excluded.percent), "
    "unlocked_at = coalesce(unlocked_at, excluded.unlocked_at)";

// The comparison is strict, so a score equal to the best keeps the earlier time.
constexpr const char* kScore =
    "INSERT INTO scores (leaderboard, best, reported_at) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(leaderboard) DO UPDATE SET best = excluded.best, reported_at = excluded.reported_at "
    "WHERE excluded.best > best";

// Owns one prepared statement for a single call. A failed prepare leaves stmt null, which finalize
// accepts, so callers need only test ok.
struct Statement {
  Statement(sqlite3* db, const char* sql) { ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(stmt); }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? text : "";
  }
  sqlite3_stmt* stmt = nullptr;
  bool ok = false;
};

// Finds a name not yet taken, so earlier set-aside files are kept: first ".unreadable", then
// ".unreadable.1", ".unreadable.2" and so on.
fs::path AsideName(const fs::path& file) {
  fs::path aside = file.string() + ".unreadable";
  for (int n = 1; fs::exists(aside); ++n) aside = file.string() + ".unreadable." + std::to_string(n);
  return aside;
}
}  // namespace

GameServiceRecords::GameServiceRecords(fs::path file, Log& log) : m_file(std::move(file)), m_log(log) {
  if (Open()) return;
  std::error_code ec;
  // With no file there is nothing to move and a second try would fail the same way, so m_db stays
  // null.
  if (!fs::exists(m_file, ec)) return;
  const fs::path aside = AsideName(m_file);
  fs::rename(m_file, aside, ec);
  if (ec) return;
  m_log.Line("game service: " + m_file.string() + " could not be read; moved it to " + aside.string() +
             " and started new records");
  Open();
}

GameServiceRecords::~GameServiceRecords() { sqlite3_close_v2(m_db); }

bool GameServiceRecords::Open() {
  sqlite3_close_v2(m_db);
  m_db = nullptr;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(m_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. The message must be read from it
    // before it is closed.
    m_log.Error("game service: cannot use " + m_file.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    sqlite3_close_v2(db);
    return false;
  }
  m_db = db;
  return true;
}

bool GameServiceRecords::Execute(const std::string& what, const char* sql, const std::string& id,
                                 const std::function<int(sqlite3_stmt*)>& bindNumber) const {
  if (!m_db) return false;
  Statement s(m_db, sql);
  const std::string now = UtcTimeText();
  bool done = s.ok && sqlite3_bind_text(s.stmt, 1, id.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK;
  done = done && bindNumber(s.stmt) == SQLITE_OK;
  done = done && sqlite3_bind_text(s.stmt, 3, now.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK;
  // An upsert whose WHERE rejects the new score also ends in SQLITE_DONE, so a score below the
  // best still counts as a successful report.
  done = done && sqlite3_step(s.stmt) == SQLITE_DONE;
  if (!done) m_log.Error("game service: cannot record " + what + " for \"" + id + "\": " + sqlite3_errmsg(m_db));
  return done;
}

bool GameServiceRecords::ReportProgress(const std::string& achievementId, double percent) {
  return Execute("the achievement's progress", kProgress, achievementId,
                 [percent](sqlite3_stmt* stmt) { return sqlite3_bind_double(stmt, 2, percent); });
}

bool GameServiceRecords::ReportScore(const std::string& leaderboardId, int64_t score) {
  return Execute("the score", kScore, leaderboardId,
                 [score](sqlite3_stmt* stmt) { return sqlite3_bind_int64(stmt, 2, static_cast<sqlite3_int64>(score)); });
}

std::optional<GameServiceRecords::Achievement> GameServiceRecords::FindAchievement(const std::string& achievementId) const {
  if (!m_db) return std::nullopt;
  Statement s(m_db, "SELECT percent, unlocked_at FROM achievements WHERE id = ?1");
  if (!s.ok || sqlite3_bind_text(s.stmt, 1, achievementId.c_str(), -1, SQLITE_TRANSIENT) != SQLITE_OK ||
      sqlite3_step(s.stmt) != SQLITE_ROW)
    return std::nullopt;
  return Achievement{sqlite3_column_double(s.stmt, 0), s.Text(1)};
}

std::optional<GameServiceRecords::Score> GameServiceRecords::FindScore(const std::string& leaderboardId) const {
  if (!m_db) return std::nullopt;
  Statement s(m_db, "SELECT best, reported_at FROM scores WHERE leaderboard = ?1");
  if (!s.ok || sqlite3_bind_text(s.stmt, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT) != SQLITE_OK ||
      sqlite3_step(s.stmt) != SQLITE_ROW)
    return std::nullopt;
  return Score{sqlite3_column_int64(s.stmt, 0), s.Text(1)};
}

}  // namespace sb
