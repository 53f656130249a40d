#pragma once
// What our SQLite files (the store, the game service's records) share: statements that throw,
// which failures mean damage and which another program's lock, the checks of a file at open
// (its layout, its integrity, whether it takes writes), and putting a fresh file in place of a
// damaged one so that a kill never leaves the path without a whole file.
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sb::sqlite {

// Any SQLite failure, with its extended code.
struct SqlError {
  int code;
  std::string message;
};

class Statement {
 public:
  Statement(sqlite3* db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // True while there is a row.
  bool Step();
  // Steps a statement that returns no row and makes it ready to run again.
  void Run();
  void Bind(int index, int64_t value);
  void Bind(int index, double value);
  void Bind(int index, std::string_view text);
  void BindNull(int index);

  int Type(int column) const { return sqlite3_column_type(m_stmt, column); }
  int64_t Int(int column) const { return sqlite3_column_int64(m_stmt, column); }
  double Real(int column) const { return sqlite3_column_double(m_stmt, column); }
  std::string Text(int column) const;

 private:
  void Check(int rc) const;

  sqlite3* m_db;
  sqlite3_stmt* m_stmt = nullptr;
};

void Exec(sqlite3* db, const char* sql);
// Rolls back an open transaction, if any, after a failure inside it.
void RollBack(sqlite3* db);

// Not a database we can read: not SQLite, damaged, a schema SQLite cannot parse, a record
// claiming more memory than there is.
bool IsUnreadableCode(int code);
bool IsLockCode(int code);
// A file that cannot take our writes although no other program holds it.
bool IsDamageCode(int code);

// Opens or creates the file for reading and writing, with a short wait for another program's
// lock and nothing run from its schema (the file may come from anywhere).
sqlite3* Open(const std::string& file);
// A rollback journal keeps the file one file at rest; EXTRA syncs the folder once the journal
// is deleted, without which a commit in this mode can be undone by a power cut. Only for a
// file known to be ours: even these read it.
void UseDurableWrites(sqlite3* db);

// A table, index, view or trigger of the file, with a table's declared columns: name,
// declared type, not null, primary key.
struct Column {
  std::string name;
  std::string type;
  bool notNull = false;
  bool primaryKey = false;
  bool operator==(const Column&) const = default;
};
struct SchemaObject {
  std::string type;  // "table", "index" ...
  std::string name;
  std::vector<Column> columns;
  bool operator==(const SchemaObject&) const = default;
};
// Every object of the file but SQLite's own, sorted by type and name.
std::vector<SchemaObject> Layout(sqlite3* db);
int UserVersion(sqlite3* db);

// The whole file checked, indexes included: the first problem, or none. Throws SqlError for a
// failure that is not damage (a lock).
std::optional<std::string> IntegrityProblem(sqlite3* db);
// Why a file that reads would refuse every write: SQLite opens it read-only (a header from a
// newer format, no permission) or `trialSql` fails; the trial is rolled back. Throws SqlError
// for a lock.
std::optional<std::string> WriteProblem(sqlite3* db, const char* trialSql);

// Writes a fresh file (`fill` runs on it inside one transaction, on a file of durable writes)
// and puts it in place of the one at `path`, which is first kept by a second name,
// "<path>.unreadable" or "<path>.unreadable.N". A kill at any moment leaves a whole file at
// `path`: the old one or the fresh one. Returns the second name ("(nothing: it was gone)" when
// there was no file). Throws std::runtime_error naming the files when it cannot be done.
std::string ReplaceWithFresh(const std::string& path, const std::string& why,
                             const std::function<void(sqlite3* fresh)>& fill);

// Keeps a log line one line whatever the file or SQLite reported.
std::string OneLine(std::string text);

}  // namespace sb::sqlite
