/*
 * Turns SQLite result codes into thrown SqlError values and builds the checks and the replacement
 * of a database file on top of them. Open hands out a raw connection that its caller closes;
 * Statement and Exec do the work on it. The code predicates sort a failure, and the two Problem
 * functions use them to choose between returning a text, for a file that is no use, and throwing,
 * as for a lock. ReplaceWithFresh completes the new file under another name before it touches the
 * old one, so a failing fill leaves the path as it was.
 */
#include "platform/store/sqlite_file.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <tuple>

#include "platform/core/excerpt.h"
#include "platform/store/durable_files.h"

namespace sb::sqlite {

namespace fs = std::filesystem;

namespace {

// Only a second copy of the game would hold the lock; give it a moment.
constexpr int kBusyTimeoutMs = 1000;

// The sidecar files SQLite may keep next to a database.
constexpr const char* kSidecars[] = {"-journal", "-wal", "-shm"};

void RemoveWithSidecars(const std::string& file) {
  std::error_code ec;
  fs::remove(file, ec);
  for (const char* suffix : kSidecars) fs::remove(file + suffix, ec);
}

void WriteFresh(const std::string& fresh, const std::function<void(sqlite3*)>& fill) {
  sqlite3* db = nullptr;
  try {
    db = Open(fresh);
    UseDurableWrites(db);
    Exec(db, "BEGIN IMMEDIATE");
    fill(db);
    Exec(db, "COMMIT");
    sqlite3_close_v2(db);
  } catch (const SqlError& e) {
    // When Open itself failed, db is still null, and closing null does nothing. The handle is
    // closed before the file under it is removed.
    sqlite3_close_v2(db);
    RemoveWithSidecars(fresh);
    throw std::runtime_error("cannot write a fresh file " + fresh + ": " + e.message);
  }
}

// A second name for the old file (a copy where links are not possible), and its sidecars
// moved along: a journal left next to the fresh file would be played into it.
std::string KeepAside(const std::string& path, const std::string& why) {
  std::error_code ec;
  std::string aside = path + ".unreadable";
  // symlink_status does not follow links, so a dangling link counts as a taken name too. For
  // "a.db" the names tried are "a.db.unreadable", "a.db.unreadable.1", "a.db.unreadable.2" and so
  // on.
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = path + ".unreadable." + std::to_string(n);
  fs::create_hard_link(path, aside, ec);
  // The copy overwrites ec, so the test after it sees an error only when both the link and the
  // copy failed.
  if (ec) fs::copy_file(path, aside, ec);
  if (ec)
    throw std::runtime_error(path + " cannot be used (" + why + ") and cannot be kept as " + aside + ": " + ec.message());
  for (const char* suffix : kSidecars) {
    std::string side = path + suffix;
    if (!fs::exists(fs::symlink_status(side, ec))) continue;
    fs::rename(side, aside + suffix, ec);
    if (ec) fs::remove(side, ec);
  }
  SyncFolder(fs::path(path).parent_path());
  return aside;
}

}  // namespace

Statement::Statement(sqlite3* db, const char* sql) : m_db(db) {
  // If this throws, the destructor does not run, but SQLite leaves m_stmt null after a failed
  // prepare, so there is nothing to finalize.
  Check(sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr));
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

bool Statement::Step() {
  int rc = sqlite3_step(m_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw SqlError{rc, sqlite3_errmsg(m_db)};
}

// The reset keeps the bound values, so the next run needs to bind only what changes. A statement
// that yields a row throws here as well, with SQLITE_ROW as its code.
void Statement::Run() {
  int rc = sqlite3_step(m_stmt);
  sqlite3_reset(m_stmt);
  if (rc != SQLITE_DONE) throw SqlError{rc, sqlite3_errmsg(m_db)};
}

void Statement::Bind(int index, int64_t value) { Check(sqlite3_bind_int64(m_stmt, index, value)); }

void Statement::Bind(int index, double value) { Check(sqlite3_bind_double(m_stmt, index, value)); }

void Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may go away before the
  // statement is stepped.
  Check(sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
}

void Statement::BindNull(int index) { Check(sqlite3_bind_null(m_stmt, index)); }

std::string Statement::Text(int column) const {
  // The text must be fetched before its byte count: this call may convert the value to UTF-8, and
  // the count then refers to that form. NULL reads as an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
}

void Statement::Check(int rc) const {
  if (rc != SQLITE_OK) throw SqlError{rc, sqlite3_errmsg(m_db)};
}

void Exec(sqlite3* db, const char* sql) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw SqlError{rc, sqlite3_errmsg(db)};
}

void RollBack(sqlite3* db) {
  // Autocommit is off only while a transaction is open. SQLite ends the transaction itself on some
  // errors, and a second ROLLBACK would then fail.
  if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool IsUnreadableCode(int code) {
  // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff is 11, SQLITE_CORRUPT.
  int primary = code & 0xff;
  // SQLITE_ERROR too: a schema SQLite cannot parse says "unsupported file format" with it;
  // and a damaged record can claim a size that SQLite then fails to allocate.
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT || primary == SQLITE_ERROR ||
         primary == SQLITE_NOMEM || primary == SQLITE_TOOBIG;
}

bool IsLockCode(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsDamageCode(int code) { return IsUnreadableCode(code) || (code & 0xff) == SQLITE_READONLY; }

sqlite3* Open(const std::string& file) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually returns a handle even when opening fails. The message belongs to that handle,
    // so it is copied before the close.
    SqlError error{rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    sqlite3_close_v2(db);
    throw error;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  return db;
}

void UseDurableWrites(sqlite3* db) {
  Exec(db, "PRAGMA journal_mode = DELETE");
  Exec(db, "PRAGMA synchronous = EXTRA");
}

std::vector<SchemaObject> Layout(sqlite3* db) {
  std::vector<SchemaObject> objects;
  {
    // LIKE 'sqlite_%' would also drop a name such as "sqlitex1", since _ matches any character
    // there.
    Statement st(db, "SELECT type, name FROM sqlite_schema WHERE substr(name, 1, 7) <> 'sqlite_'");
    while (st.Step()) objects.push_back({st.Text(0), st.Text(1), {}});
  }
  for (SchemaObject& object : objects) {
    if (object.type != "table") continue;
    Statement st(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)");
    st.Bind(1, object.name);
    while (st.Step()) object.columns.push_back({st.Text(0), st.Text(1), st.Int(2) != 0, st.Int(3) != 0});
  }
  // Sorting lets two layouts be compared with == whatever order their objects were created in.
  // Columns keep their declared order, so a different column order is a different layout.
  std::sort(objects.begin(), objects.end(),
            [](const SchemaObject& a, const SchemaObject& b) { return std::tie(a.type, a.name) < std::tie(b.type, b.name); });
  return objects;
}

int UserVersion(sqlite3* db) {
  Statement st(db, "PRAGMA user_version");
  return st.Step() ? static_cast<int>(st.Int(0)) : 0;
}

std::optional<std::string> IntegrityProblem(sqlite3* db) {
  try {
    Statement st(db, "PRAGMA integrity_check(1)");
    std::string result = st.Step() ? st.Text(0) : std::string();
    if (result == "ok") return std::nullopt;
    return "integrity check: " + Excerpt(result);
  } catch (const SqlError& e) {
    // Damage can also make the check itself fail instead of reporting a row; that becomes a
    // problem text, while other failures go on to the caller.
    if (!IsUnreadableCode(e.code)) throw;
    return "integrity check: " + e.message;
  }
}

std::optional<std::string> WriteProblem(sqlite3* db, const char* trialSql) {
  if (sqlite3_db_readonly(db, "main") == 1) return "SQLite opens it read-only";
  try {
    // IMMEDIATE asks for the write lock at once, so another program's lock shows up here and not
    // halfway through the trial.
    Exec(db, "BEGIN IMMEDIATE");
    Exec(db, trialSql);
    Exec(db, "ROLLBACK");
  } catch (const SqlError& e) {
    RollBack(db);
    if (IsLockCode(e.code)) throw;
    return "a trial write failed: " + e.message;
  }
  return std::nullopt;
}

std::string ReplaceWithFresh(const std::string& path, const std::string& why,
                             const std::function<void(sqlite3* fresh)>& fill) {
  std::error_code ec;
  const bool there = fs::exists(fs::symlink_status(path, ec));
  // A symbolic link is refused like a folder, even when it points to a regular file, because the
  // status is that of the link itself.
  if (there && !fs::is_regular_file(fs::symlink_status(path, ec)))
    throw std::runtime_error(path + " cannot be used (" + why + ") and is not a file");
  // The fresh file sits in the same folder, so the final rename stays within one file system.
  const std::string fresh = path + ".new";
  RemoveWithSidecars(fresh);  // left by a replacement that was cut short
  WriteFresh(fresh, fill);
  const std::string aside = there ? KeepAside(path, why) : "(nothing: it was gone)";
  fs::rename(fresh, path, ec);
  if (ec) throw std::runtime_error("cannot put a fresh file in place of " + path + ": " + ec.message());
  SyncFolder(fs::path(path).parent_path());
  return aside;
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    // Without the cast, bytes of UTF-8 text above 0x7f would be negative where char is signed, and
    // would be blanked too: 0xC3 would compare as -61.
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return text;
}

}  // namespace sb::sqlite
