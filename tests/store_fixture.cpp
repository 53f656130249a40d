/*
 * Prepares SQLite store files for tests and damages them without going through the store. Damage
 * is a whole-file read, an edit in memory and a whole-file rewrite, while SQL edits open a
 * connection of their own. The fixture makes a unique folder before each test and deletes it
 * afterwards, so its paths are valid only in between.
 */
#include "store_fixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/store/key_value_store.h"

namespace store_fixture {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void RawExec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before its buffer is freed, and the assertion comes last because a
  // failed ASSERT returns at once and would leave the connection open.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

int RootPageOf(const std::string& path, const std::string& object) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  int root = 0;
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, object.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(st) == SQLITE_ROW) root = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return root;
}

void Scribble(std::string& bytes, size_t from, size_t to) {
  // The cast keeps the low 8 bits: from 4096 on, 4096 * 7 + 3 = 28675 gives 3, then 10, then 17.
  // An end past the file is cut off at its size.
  for (size_t i = from; i < to && i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
}

void DamageFile(const std::string& path, const std::function<void(std::string&)>& damage) {
  std::string bytes = ReadBytes(path);
  damage(bytes);
  WriteBytes(path, bytes);
}

std::string FullStoreValue(int i) { return std::string(40, static_cast<char>('a' + i % 26)); }

void MakeFullStore(const std::string& path) {
  sb::Log log;
  log.SetEcho(false);
  sb::KeyValueStore store(path, log);
  for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), FullStoreValue(i));
}

void StoreTest::SetUp() {
  // mkdtemp replaces the six X's in place, so `pattern` holds the real folder name afterwards.
  std::string pattern = (fs::temp_directory_path() / "sb_store_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  m_dir = pattern;
  m_path = (fs::path(m_dir) / "prefs.db").string();
  m_log.SetEcho(false);
  m_log.SetCapture(true);
}

void StoreTest::TearDown() {
  // With an error code, a failed removal does not throw out of the teardown.
  std::error_code ec;
  fs::remove_all(m_dir, ec);
}

}  // namespace store_fixture
