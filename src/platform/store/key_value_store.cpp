#include "platform/store/key_value_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "platform/core/excerpt.h"

namespace sb {

namespace {

// Stored in the "type" column; the value column alone cannot tell "12" the
// text from 12 the integer once SQLite's type affinity gets involved.
constexpr int kTypeInt = 0;
constexpr int kTypeText = 1;
// In the file's user_version, so a file with our table name but another
// layout is not mistaken for ours.
constexpr int kFormatVersion = 1;
// Only a second copy of the game would hold the lock; give it a moment.
constexpr int kBusyTimeoutMs = 1000;

using Value = std::variant<int, std::string>;

// The file is there but is not a store we can read.
struct Unreadable {
  std::string why;
};

// Any other SQLite failure.
struct SqlError {
  int code;
  std::string message;
};

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : m_db(db) {
    int rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
    if (rc != SQLITE_OK) throw SqlError{rc, sqlite3_errmsg(db)};
  }
  ~Statement() { sqlite3_finalize(m_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // True while there is a row.
  bool Step() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw SqlError{rc, sqlite3_errmsg(m_db)};
  }
  sqlite3_stmt* Get() const { return m_stmt; }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
  }
  int Type(int column) const { return sqlite3_column_type(m_stmt, column); }
  sqlite3_int64 Int(int column) const { return sqlite3_column_int64(m_stmt, column); }

 private:
  sqlite3* m_db;
  sqlite3_stmt* m_stmt = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw SqlError{rc, sqlite3_errmsg(db)};
}

bool IsUnreadableCode(int code) {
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

// A file that cannot take our writes although no other program holds it.
bool IsDamageCode(int code) { return IsUnreadableCode(code) || (code & 0xff) == SQLITE_READONLY; }

// The sidecar files SQLite may keep next to a database.
constexpr const char* kSidecars[] = {"-journal", "-wal", "-shm"};

// So that a rename is on disk before we rely on it.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

struct KeyValueStore::Impl {
  std::string path;
  Log& log;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  std::map<std::string, Value> values;
  std::map<std::string, Value> pending;
  int openBatches = 0;
  bool saveAsked = false;

  Impl(std::string p, Log& l) : path(std::move(p)), log(l) {}
  ~Impl() { Close(); }

  void Close() {
    sqlite3_finalize(upsert);
    upsert = nullptr;
    sqlite3_close_v2(db);
    db = nullptr;
  }

  void Open(const std::string& file) {
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      Close();
      throw std::runtime_error("cannot open the store " + file + ": " + message);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The file may come from anywhere; don't let its schema run code.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  }

  // Reads the file into `values`. Returns false for an empty database. What makes the file
  // unfit to keep (with its readable rows salvaged) goes into `damage`; a file that is not a
  // store at all throws Unreadable.
  bool Load(std::vector<std::string>& damage) {
    int version = 0;
    {
      Statement st(db, "PRAGMA user_version");
      if (st.Step()) version = static_cast<int>(st.Int(0));
    }
    std::vector<std::pair<std::string, std::string>> objects;
    {
      Statement st(db, "SELECT type, name FROM sqlite_schema WHERE substr(name, 1, 7) <> 'sqlite_'");
      while (st.Step()) objects.emplace_back(st.Text(0), st.Text(1));
    }
    if (version == 0 && objects.empty()) return false;
    if (version != kFormatVersion) throw Unreadable{"format version " + std::to_string(version)};
    const std::vector<std::pair<std::string, std::string>> expected{{"table", "prefs"}};
    if (objects != expected) throw Unreadable{"unexpected tables"};
    {
      // name, declared type, not null, primary key
      struct Column {
        std::string name, type;
        sqlite3_int64 notNull, pk;
        bool operator==(const Column&) const = default;
      };
      const std::vector<Column> want{{"key", "TEXT", 1, 1}, {"type", "INTEGER", 1, 0}, {"value", "", 0, 0}};
      std::vector<Column> have;
      Statement st(db, "PRAGMA table_info(prefs)");
      while (st.Step()) have.push_back({st.Text(1), st.Text(2), st.Int(3), st.Int(5)});
      if (have != want) throw Unreadable{"unexpected columns"};
    }
    // The whole file, indexes included: a key index that disagrees with the table would
    // lose keys at the next write.
    try {
      Statement st(db, "PRAGMA integrity_check(1)");
      std::string result = st.Step() ? st.Text(0) : std::string();
      if (result != "ok") damage.push_back("integrity check: " + Excerpt(result));
    } catch (const SqlError& e) {
      if (!IsUnreadableCode(e.code)) throw;
      damage.push_back("integrity check: " + e.message);
    }
    ReadRows(damage);
    return true;
  }

  // Keeps every row that reads correctly; a bad one is left out (its readers see their
  // default) with a log line naming its key. Damage that stops the reading keeps the rows
  // read so far. The table is read in its own order, past any damaged index.
  void ReadRows(std::vector<std::string>& damage) {
    try {
      Statement st(db, "SELECT key, type, value FROM prefs NOT INDEXED");
      while (st.Step()) {
        if (st.Type(0) != SQLITE_TEXT || st.Type(1) != SQLITE_INTEGER) {
          damage.push_back("a row without a key");
          continue;
        }
        const std::string key = st.Text(0);
        std::optional<Value> value = ReadValue(st);
        if (value) {
          values[key] = std::move(*value);
          continue;
        }
        damage.push_back("bad values");
        log.Line("store: " + path + ": the value of key \"" + OneLine(Excerpt(key)) +
                 "\" cannot be read; it is left out and reads as its default");
      }
    } catch (const SqlError& e) {
      if (!IsUnreadableCode(e.code)) throw;
      damage.push_back(e.message);
    }
  }

  static std::optional<Value> ReadValue(const Statement& st) {
    const sqlite3_int64 type = st.Int(1);
    if (type == kTypeInt && st.Type(2) == SQLITE_INTEGER && st.Int(2) >= INT_MIN && st.Int(2) <= INT_MAX)
      return Value(static_cast<int>(st.Int(2)));
    if (type == kTypeText && st.Type(2) == SQLITE_TEXT) return Value(st.Text(2));
    return std::nullopt;
  }

  // A file that reads but would refuse every save: opened read-only by SQLite (a header
  // from a newer format, no write permission) or failing a write. The trial is rolled back.
  std::optional<std::string> WriteProblem() {
    if (sqlite3_db_readonly(db, "main") == 1) return "SQLite opens it read-only";
    try {
      Exec(db, "BEGIN IMMEDIATE");
      Exec(db, "INSERT INTO prefs(key, type, value) VALUES('', 0, 0) ON CONFLICT(key) DO UPDATE SET value = value");
      Exec(db, "ROLLBACK");
    } catch (const SqlError& e) {
      if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      if (IsLockCode(e.code)) throw;
      return "a trial write failed: " + e.message;
    }
    return std::nullopt;
  }

  // Inside the caller's transaction, so that a fresh file gets its table with its first keys.
  void CreateSchema() {
    Exec(db,
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
         "PRAGMA user_version = 1;");
    static_assert(kFormatVersion == 1, "keep the user_version above in step");
  }

  // Settings that only make sense once the file is known to be ours (even
  // these pragmas read the file, so they wait until it has been checked).
  void ApplySettings() {
    // A rollback journal keeps the store one file at rest. EXTRA is FULL plus
    // a sync of the folder once the journal is deleted: without it a commit
    // in this mode can be undone by a power cut.
    Exec(db, "PRAGMA journal_mode = DELETE");
    Exec(db, "PRAGMA synchronous = EXTRA");
  }

  void PrepareWrites() {
    int rc = sqlite3_prepare_v2(db,
                                "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                -1, &upsert, nullptr);
    if (rc != SQLITE_OK) throw SqlError{rc, sqlite3_errmsg(db)};
  }

  // Writes everything in `values` to a fresh file and puts it in place of the one at `path`,
  // which is kept aside as "<path>.unreadable[.N]". Never leaves `path` without a store: the
  // fresh file is complete before it replaces the old one in a single rename, and the old
  // one is kept by a second name first.
  std::string Replace(const std::string& why) {
    namespace fs = std::filesystem;
    Close();
    std::error_code ec;
    const bool there = fs::exists(fs::symlink_status(path, ec));
    if (there && !fs::is_regular_file(fs::symlink_status(path, ec)))
      throw std::runtime_error("the store " + path + " is not a readable store (" + why + ") and not a file");
    const std::string fresh = path + ".new";
    RemoveWithSidecars(fresh);  // left by a replacement that was cut short
    WriteFresh(fresh);
    const std::string aside = there ? KeepAside(why) : "(nothing: it was gone)";
    fs::rename(fresh, path, ec);
    if (ec) throw std::runtime_error("cannot put a fresh store in place of " + path + ": " + ec.message());
    SyncFolder(fs::path(path).parent_path());
    Open(path);
    ApplySettings();
    PrepareWrites();
    pending.clear();
    return aside;
  }

  void WriteFresh(const std::string& fresh) {
    try {
      Open(fresh);
      ApplySettings();
      Exec(db, "BEGIN IMMEDIATE");
      CreateSchema();
      PrepareWrites();
      for (const auto& [key, value] : values) Bind(key, value);
      Exec(db, "COMMIT");
      Close();
    } catch (const SqlError& e) {
      Close();
      RemoveWithSidecars(fresh);
      throw std::runtime_error("cannot write a fresh store " + fresh + ": " + e.message);
    }
  }

  // A second name for the old file (a copy where links are not possible), and its sidecars
  // moved along: a journal left next to the fresh file would be played into it.
  std::string KeepAside(const std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside = path + ".unreadable";
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = path + ".unreadable." + std::to_string(n);
    fs::create_hard_link(path, aside, ec);
    if (ec) fs::copy_file(path, aside, ec);
    if (ec) {
      throw std::runtime_error("the store " + path + " is not a readable store (" + why + ") and cannot be kept as " +
                               aside + ": " + ec.message());
    }
    for (const char* suffix : kSidecars) {
      std::string side = path + suffix;
      if (!fs::exists(fs::symlink_status(side, ec))) continue;
      fs::rename(side, aside + suffix, ec);
      if (ec) fs::remove(side, ec);
    }
    SyncFolder(fs::path(path).parent_path());
    return aside;
  }

  static void RemoveWithSidecars(const std::string& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    for (const char* suffix : kSidecars) std::filesystem::remove(file + suffix, ec);
  }

  // Keeps the log line one line whatever the file or SQLite reported.
  static std::string OneLine(std::string text) {
    for (char& c : text) {
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return text;
  }

  [[noreturn]] void Fail(const SqlError& e) {
    Close();
    if (IsLockCode(e.code)) throw std::runtime_error("the store " + path + " is in use by another program");
    throw std::runtime_error("cannot open the store " + path + ": " + e.message);
  }

  void OpenAndLoad() {
    Open(path);
    std::vector<std::string> damage;
    std::string unreadable;
    try {
      const bool fresh = !Load(damage);
      if (damage.empty() && !fresh)
        if (auto problem = WriteProblem()) damage.push_back(*problem);
      if (damage.empty()) {
        ApplySettings();
        if (!fresh) PrepareWrites();
        return;
      }
    } catch (const Unreadable& e) {
      unreadable = e.why;
    } catch (const SqlError& e) {
      if (!IsDamageCode(e.code)) Fail(e);
      if (values.empty()) unreadable = e.message;
      else damage.push_back(e.message);
    }
    try {
      if (!unreadable.empty()) {
        values.clear();
        const std::string aside = Replace(unreadable);
        log.Line("store: " + path + " is not a readable store (" + OneLine(unreadable) + "); moved it to " + aside +
                 " and starting empty");
      } else {
        const std::string why = OneLine(Excerpt(damage.front()));
        const std::string aside = Replace(why);
        log.Line("store: " + path + " is damaged (" + why + "); kept it as " + aside + " and wrote the " +
                 std::to_string(values.size()) + " values that read correctly to a fresh file");
      }
    } catch (const SqlError& e) {
      Fail(e);
    }
  }

  void Bind(const std::string& key, const Value& value) {
    sqlite3_reset(upsert);
    auto check = [&](int rc) {
      if (rc != SQLITE_OK) throw SqlError{rc, sqlite3_errmsg(db)};
    };
    check(sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT));
    if (const int* i = std::get_if<int>(&value)) {
      check(sqlite3_bind_int(upsert, 2, kTypeInt));
      check(sqlite3_bind_int(upsert, 3, *i));
    } else {
      const std::string& text = std::get<std::string>(value);
      check(sqlite3_bind_int(upsert, 2, kTypeText));
      check(sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }
    int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    if (rc != SQLITE_DONE) throw SqlError{rc, sqlite3_errmsg(db)};
  }

  void Save() {
    if (pending.empty()) return;
    if (!db) return SaveToFreshFile("no store was open after an earlier failure");
    // A fresh file has no table until its first keys: one commit, not two, on a first start.
    const bool creating = upsert == nullptr;
    try {
      Exec(db, "BEGIN IMMEDIATE");
      if (creating) {
        CreateSchema();
        PrepareWrites();
      }
      for (const auto& [key, value] : pending) Bind(key, value);
      Exec(db, "COMMIT");
      pending.clear();
    } catch (const SqlError& e) {
      if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      if (creating) {
        sqlite3_finalize(upsert);  // its table went with the rollback
        upsert = nullptr;
      }
      if (IsDamageCode(e.code)) return SaveToFreshFile(OneLine(e.message));
      log.Error("store: saving " + path + " failed (" + OneLine(e.message) + "); " + std::to_string(pending.size()) +
                " changes kept for the next save");
    }
  }

  // The file went bad under a running game: what the game holds goes to a fresh one.
  void SaveToFreshFile(const std::string& why) {
    try {
      const std::string aside = Replace(why);
      log.Line("store: saving " + path + " met a damaged file (" + why + "); kept it as " + aside + " and wrote all " +
               std::to_string(values.size()) + " values to a fresh file");
    } catch (const std::exception& e) {
      log.Error("store: saving " + path + " failed (" + why + ") and no fresh file could be written (" +
                OneLine(e.what()) + "); " + std::to_string(pending.size()) + " changes kept for the next save");
    }
  }

  void Set(const std::string& key, Value value) {
    pending[key] = value;
    values[key] = std::move(value);
  }
};

KeyValueStore::KeyValueStore(std::string path, Log& log) : m_impl(std::make_unique<Impl>(std::move(path), log)) {
  m_impl->OpenAndLoad();
}

KeyValueStore::~KeyValueStore() { m_impl->Save(); }

bool KeyValueStore::HasKey(const std::string& key) const { return m_impl->values.count(key) != 0; }

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = m_impl->values.find(key);
  if (it == m_impl->values.end()) return defaultValue;
  const int* i = std::get_if<int>(&it->second);
  return i ? *i : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = m_impl->values.find(key);
  if (it == m_impl->values.end()) return defaultValue;
  const std::string* s = std::get_if<std::string>(&it->second);
  return s ? *s : defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int value) { m_impl->Set(key, value); }

void KeyValueStore::SetString(const std::string& key, const std::string& value) { m_impl->Set(key, value); }

void KeyValueStore::Save() {
  if (m_impl->openBatches > 0) {
    m_impl->saveAsked = true;
    return;
  }
  m_impl->Save();
}

KeyValueStore::Batch::Batch(KeyValueStore* store) : m_store(store) {
  if (m_store) ++m_store->m_impl->openBatches;
}

KeyValueStore::Batch::~Batch() {
  if (!m_store) return;
  Impl& impl = *m_store->m_impl;
  if (--impl.openBatches > 0 || !impl.saveAsked) return;
  impl.saveAsked = false;
  impl.Save();
}

std::vector<std::pair<std::string, std::string>> KeyValueStore::Entries() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(m_impl->values.size());
  for (const auto& [key, value] : m_impl->values) {
    if (const int* i = std::get_if<int>(&value)) {
      out.emplace_back(key, std::to_string(*i));
    } else {
      out.emplace_back(key, std::get<std::string>(value));
    }
  }
  return out;
}

const std::string& KeyValueStore::Path() const { return m_impl->path; }

}  // namespace sb
