#include "platform/store/key_value_store.h"

#include <climits>
#include <map>
#include <optional>
#include <stdexcept>
#include <variant>

#include "platform/core/excerpt.h"
#include "platform/store/sqlite_file.h"

namespace sb {

namespace {

using sqlite::SqlError;
using sqlite::Statement;

// Stored in the "type" column; the value column alone cannot tell "12" the
// text from 12 the integer once SQLite's type affinity gets involved.
constexpr int kTypeInt = 0;
constexpr int kTypeText = 1;
// In the file's user_version, so a file with our table name but another
// layout is not mistaken for ours.
constexpr int kFormatVersion = 1;

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kTrialWrite =
    "INSERT INTO prefs(key, type, value) VALUES('', 0, 0) ON CONFLICT(key) DO UPDATE SET value = value";

const std::vector<sqlite::SchemaObject> kLayout{
    {"table", "prefs", {{"key", "TEXT", true, true}, {"type", "INTEGER", true, false}, {"value", "", false, false}}}};

using Value = std::variant<int, std::string>;

// The file is there but is not a store we can read.
struct Unreadable {
  std::string why;
};

// Inside the caller's transaction, so that a fresh file gets its table with its first keys.
void CreateSchema(sqlite3* db) {
  sqlite::Exec(db,
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
               "PRAGMA user_version = 1;");
  static_assert(kFormatVersion == 1, "keep the user_version above in step");
}

void Put(Statement& upsert, const std::string& key, const Value& value) {
  upsert.Bind(1, key);
  if (const int* i = std::get_if<int>(&value)) {
    upsert.Bind(2, int64_t{kTypeInt});
    upsert.Bind(3, int64_t{*i});
  } else {
    upsert.Bind(2, int64_t{kTypeText});
    upsert.Bind(3, std::get<std::string>(value));
  }
  upsert.Run();
}

std::optional<Value> ReadValue(const Statement& st) {
  const int64_t type = st.Int(1);
  if (type == kTypeInt && st.Type(2) == SQLITE_INTEGER && st.Int(2) >= INT_MIN && st.Int(2) <= INT_MAX)
    return Value(static_cast<int>(st.Int(2)));
  if (type == kTypeText && st.Type(2) == SQLITE_TEXT) return Value(st.Text(2));
  return std::nullopt;
}

}  // namespace

struct KeyValueStore::Impl {
  std::string path;
  Log& log;
  sqlite3* db = nullptr;
  std::unique_ptr<Statement> upsert;  // none while a fresh file has no table
  std::map<std::string, Value> values;
  std::map<std::string, Value> pending;
  int openBatches = 0;
  bool saveAsked = false;

  Impl(std::string p, Log& l) : path(std::move(p)), log(l) {}
  ~Impl() { Close(); }

  void Close() {
    upsert.reset();
    sqlite3_close_v2(db);
    db = nullptr;
  }

  void Open() {
    try {
      db = sqlite::Open(path);
    } catch (const SqlError& e) {
      throw std::runtime_error("cannot open the store " + path + ": " + e.message);
    }
  }

  // Reads the file into `values`. Returns false for an empty database. What makes the file
  // unfit to keep (with its readable rows salvaged) goes into `damage`; a file that is not a
  // store at all throws Unreadable.
  bool Load(std::vector<std::string>& damage) {
    const int version = sqlite::UserVersion(db);
    const std::vector<sqlite::SchemaObject> layout = sqlite::Layout(db);
    if (version == 0 && layout.empty()) return false;
    if (version != kFormatVersion) throw Unreadable{"format version " + std::to_string(version)};
    if (layout != kLayout) throw Unreadable{"another layout"};
    // The whole file, indexes included: a key index that disagrees with the table would
    // lose keys at the next write.
    if (auto problem = sqlite::IntegrityProblem(db)) damage.push_back(*problem);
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
        log.Line("store: " + path + ": the value of key \"" + sqlite::OneLine(Excerpt(key)) +
                 "\" cannot be read; it is left out and reads as its default");
      }
    } catch (const SqlError& e) {
      if (!sqlite::IsUnreadableCode(e.code)) throw;
      damage.push_back(e.message);
    }
  }

  void PrepareWrites() { upsert = std::make_unique<Statement>(db, kUpsert); }

  // Writes everything in `values` to a fresh file in place of the one at `path`, which is
  // kept aside (sqlite::ReplaceWithFresh), and opens it.
  std::string Replace(const std::string& why) {
    Close();
    const std::string aside = sqlite::ReplaceWithFresh(path, why, [this](sqlite3* fresh) {
      CreateSchema(fresh);
      Statement freshUpsert(fresh, kUpsert);
      for (const auto& [key, value] : values) Put(freshUpsert, key, value);
    });
    Open();
    sqlite::UseDurableWrites(db);
    PrepareWrites();
    pending.clear();
    return aside;
  }

  [[noreturn]] void Fail(const SqlError& e) {
    Close();
    if (sqlite::IsLockCode(e.code)) throw std::runtime_error("the store " + path + " is in use by another program");
    throw std::runtime_error("cannot open the store " + path + ": " + e.message);
  }

  void OpenAndLoad() {
    Open();
    std::vector<std::string> damage;
    std::string unreadable;
    try {
      const bool fresh = !Load(damage);
      if (damage.empty() && !fresh)
        if (auto problem = sqlite::WriteProblem(db, kTrialWrite)) damage.push_back(*problem);
      if (damage.empty()) {
        sqlite::UseDurableWrites(db);
        if (!fresh) PrepareWrites();
        return;
      }
    } catch (const Unreadable& e) {
      unreadable = e.why;
    } catch (const SqlError& e) {
      if (!sqlite::IsDamageCode(e.code)) Fail(e);
      if (values.empty()) unreadable = e.message;
      else damage.push_back(e.message);
    }
    try {
      if (!unreadable.empty()) {
        values.clear();
        const std::string aside = Replace(unreadable);
        log.Line("store: " + path + " is not a readable store (" + sqlite::OneLine(unreadable) + "); moved it to " +
                 aside + " and starting empty");
      } else {
        const std::string why = sqlite::OneLine(Excerpt(damage.front()));
        const std::string aside = Replace(why);
        log.Line("store: " + path + " is damaged (" + why + "); kept it as " + aside + " and wrote the " +
                 std::to_string(values.size()) + " values that read correctly to a fresh file");
      }
    } catch (const SqlError& e) {
      Fail(e);
    }
  }

  void Save() {
    if (pending.empty()) return;
    if (!db) return SaveToFreshFile("no store was open after an earlier failure");
    // A fresh file has no table until its first keys: one commit, not two, on a first start.
    const bool creating = !upsert;
    try {
      sqlite::Exec(db, "BEGIN IMMEDIATE");
      if (creating) {
        CreateSchema(db);
        PrepareWrites();
      }
      for (const auto& [key, value] : pending) Put(*upsert, key, value);
      sqlite::Exec(db, "COMMIT");
      pending.clear();
    } catch (const SqlError& e) {
      sqlite::RollBack(db);
      if (creating) upsert.reset();  // its table went with the rollback
      if (sqlite::IsDamageCode(e.code)) return SaveToFreshFile(sqlite::OneLine(e.message));
      log.Error("store: saving " + path + " failed (" + sqlite::OneLine(e.message) + "); " +
                std::to_string(pending.size()) + " changes kept for the next save");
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
                sqlite::OneLine(e.what()) + "); " + std::to_string(pending.size()) + " changes kept for the next save");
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
