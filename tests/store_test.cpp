/*
 * Exercises sb::KeyValueStore against real database files at the fixture's m_path. Many tests
 * write in an inner scope, let the destructor close the store there and open the file again, so
 * that the values they check came from disk and not from memory. The log captured in m_log is the
 * second thing observed: an empty capture means a quiet open, one line means one reported problem.
 * Beyond plain reads and writes, the tests kill a writer process in mid-save, open files that are
 * not a store, and hold a lock from a second connection.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "store_fixture.h"
#include "support/killed_child.h"

namespace fs = std::filesystem;

namespace {

using store_fixture::MakeFullStore;
using store_fixture::RawExec;
using store_fixture::ReadBytes;
using store_fixture::StoreTest;
using store_fixture::WriteBytes;


// Holds an exclusive lock on the file, as a second copy of the game would.
class ExclusiveLock {
 public:
  // Opens a connection of its own and leaves the transaction open, since the lock lasts just as
  // long as the transaction. Ok() is false when the lock was not obtained, so a test must assert
  // it before relying on the lock.
  explicit ExclusiveLock(const std::string& path) {
    sqlite3_open(path.c_str(), &m_db);
    m_ok = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~ExclusiveLock() { Release(); }
  bool Ok() const { return m_ok; }
  // Ends the transaction without writing anything. Clearing the handle turns a second call, or the
  // destructor after an explicit call, into a no-op.
  void Release() {
    if (!m_db) return;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
    m_db = nullptr;
  }

 private:
  // Owned here; null once the lock is released.
  sqlite3* m_db = nullptr;
  bool m_ok = false;
};

TEST_F(StoreTest, FreshFileOpensEmptyAndQuietly) {
  sb::KeyValueStore store(m_path, m_log);
  EXPECT_EQ(store.Path(), m_path);
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_FALSE(store.HasKey("Progress"));
  EXPECT_EQ(store.GetInt("Progress", 1), 1);
  // Opening is enough to create the file, although nothing was set.
  EXPECT_TRUE(fs::exists(m_path));
  EXPECT_TRUE(m_log.Captured().empty());
}

// Reads each key back as both types: a read as the wrong type gives the caller's default and does
// not convert.
TEST_F(StoreTest, ValuesAndTheirTypesSurviveReopening) {
  {
    sb::KeyValueStore store(m_path, m_log);
    store.SetInt("n", 5);
    store.SetInt("zero", 0);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetString("s", "five");
    store.SetString("numtext", "12");  // stays text, not the number 12
    store.SetString("empty", "");
    store.Save();
  }
  struct Case {
    const char* key;
    int intDefault;
    int wantInt;
    const char* wantString;  // with default "d"
  };
  // For "n" the stored 5 comes back from GetInt, while GetString falls back to "d"; for "s" it is
  // the other way round and GetInt gives 9. "zero" has the default 9 so that a stored 0 can be
  // told from a missing key.
  const Case cases[] = {
      {"n", 9, 5, "d"},           {"zero", 9, 0, "d"},        {"min", 9, INT_MIN, "d"}, {"max", 9, INT_MAX, "d"},
      {"s", 9, 9, "five"},        {"numtext", 9, 9, "12"},    {"empty", 9, 9, ""},      {"missing", 9, 9, "d"},
      {"N", 9, 9, "d"},  // keys are case-sensitive
  };
  sb::KeyValueStore store(m_path, m_log);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // HasKey ignores the type: "s" is present even though GetInt finds no number there.
    EXPECT_EQ(store.HasKey(c.key), std::string(c.key) != "missing" && std::string(c.key) != "N");
    EXPECT_EQ(store.GetInt(c.key, c.intDefault), c.wantInt);
    EXPECT_EQ(store.GetString(c.key, "d"), c.wantString);
  }
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetString("missing"), "");
}

TEST_F(StoreTest, OverwriteKeepsTheLastValueAndType) {
  {
    sb::KeyValueStore store(m_path, m_log);
    store.SetInt("k", 1);
    // Saving between the two writes makes the second one meet a value that is already in the file.
    store.Save();
    store.SetInt("k", 2);
    EXPECT_EQ(store.GetInt("k"), 2);  // reads see unsaved writes
    store.Save();
    store.SetString("t", "first");
    // Changes the type while the first value is still pending; "k" further down changes type after
    // its number was committed.
    store.SetInt("t", 3);
    store.Save();
  }
  {
    sb::KeyValueStore store(m_path, m_log);
    EXPECT_EQ(store.GetInt("k"), 2);
    EXPECT_EQ(store.GetInt("t"), 3);
    EXPECT_EQ(store.GetString("t", "none"), "none");
    store.SetString("k", "two");
    store.Save();
  }
  sb::KeyValueStore store(m_path, m_log);
  EXPECT_EQ(store.GetString("k"), "two");
  EXPECT_EQ(store.GetInt("k", -1), -1);
  // Two keys were used, so a changed type must replace the old entry and not add one beside it.
  EXPECT_EQ(store.Entries().size(), 2u);
}

TEST_F(StoreTest, DestructorCommitsAndRepeatedSavesAreHarmless) {
  {
    sb::KeyValueStore store(m_path, m_log);
    store.Save();  // nothing pending
    store.SetInt("saved", 1);
    store.Save();
    store.Save();
    // No Save follows, so these two values reach the file through the destructor alone.
    store.SetInt("unsaved", 2);
    store.SetString("CurrBall", "PlayerBall_v1");
  }
  sb::KeyValueStore store(m_path, m_log);
  EXPECT_EQ(store.GetInt("saved"), 1);
  EXPECT_EQ(store.GetInt("unsaved"), 2);
  EXPECT_EQ(store.GetString("CurrBall"), "PlayerBall_v1");
  EXPECT_TRUE(m_log.Captured().empty());
}

// The order compares characters, not numbers: "StarLevel10" comes before "StarLevel2" because '1'
// sorts before '2'. The entries are read without a Save, so pending writes are listed too.
TEST_F(StoreTest, EntriesAreSortedByKeyWithIntsInDecimal) {
  sb::KeyValueStore store(m_path, m_log);
  store.SetInt("StarLevel2", 3);
  store.SetString("CurrBall", "PlayerBall_v3");
  store.SetInt("StarLevel10", -7);
  store.SetInt("Progress", 11);
  const std::vector<std::pair<std::string, std::string>> want{
      {"CurrBall", "PlayerBall_v3"}, {"Progress", "11"}, {"StarLevel10", "-7"}, {"StarLevel2", "3"}};
  EXPECT_EQ(store.Entries(), want);
}

TEST_F(StoreTest, KeysThatLookLikeSqlArePlainKeys) {
  // The pair "nul\0inside" and "nul" catches a key cut at its NUL byte: both would then become
  // "nul" and the entry count would be one short. The length 10 is given explicitly because the
  // literal would otherwise end at the NUL.
  const std::vector<std::string> keys{
      "it's",
      "say \"hi\"",
      "'; DROP TABLE prefs; --",
      "\" OR 1=1 --",
      "x') ON CONFLICT DO NOTHING; --",
      "?1",
      ":key",
      "%_*",
      "",
      "line\nbreak",
      std::string("nul\0inside", 10),
      std::string("nul"),
      "\xc3\xbcmlaut \xe2\x9c\x93",
  };
  {
    sb::KeyValueStore store(m_path, m_log);
    // The value is the index plus 100, so two keys mixed up with each other show as a wrong
    // number.
    for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 100);
    store.SetString(keys[0], "it's a text with 'quotes'");
    store.Save();
  }
  sb::KeyValueStore store(m_path, m_log);
  EXPECT_EQ(store.Entries().size(), keys.size());
  EXPECT_EQ(store.GetString(keys[0]), "it's a text with 'quotes'");
  // Starts at 1 because keys[0] was overwritten with a text.
  for (size_t i = 1; i < keys.size(); ++i) {
    SCOPED_TRACE(testing::PrintToString(keys[i]));
    EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i) + 100);
  }
  EXPECT_TRUE(m_log.Captured().empty());
}

// Writes rounds 1, 2, 3 ... to every key, saving after each round; tells the
// parent through `ready` once the first round is committed. Never returns.
[[noreturn]] void RunRoundWriter(const std::string& path, const std::vector<std::string>& keys, int ready) {
  sb::Log log;
  log.SetEcho(false);
  try {
    sb::KeyValueStore store(path, log);
    // Goes on from the round found in the file, so the numbers keep rising from one killed writer
    // to the next.
    int round = store.GetInt(keys.front(), 0);
    bool told = false;
    for (;;) {
      ++round;
      for (const std::string& key : keys) store.SetInt(key, round);
      store.Save();
      // Sent after Save, so the byte proves a committed round. It is tried again next round if the
      // write fails.
      if (!told) told = write(ready, "x", 1) == 1;
    }
  } catch (...) {
  }
  // Reached after an exception. _exit ends the forked copy without running the parent's exit
  // handlers or returning into the test code.
  _exit(1);
}

TEST_F(StoreTest, KilledWhileSavingLeavesOneWholeRound) {
  // Long keys so that one round spans several database pages.
  std::vector<std::string> keys;
  // Starting at 1000 gives each key four digits and the same length of 40 characters, so 200 keys
  // take 8000 bytes before any value is counted.
  for (int k = 0; k < 200; ++k) keys.push_back("round_key_" + std::to_string(1000 + k) + "_long_enough_to_fill_pages");
  const unsigned seed = std::random_device{}();
  // Puts the seed in the failure message, so the same delays can be drawn again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMs(0, 150);

  int lastRound = 0;
  for (int run = 0; run < 5; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const testing_support::KilledChild writer = testing_support::KillAfterStart(
        [&](int startedFd) { RunRoundWriter(m_path, keys, startedFd); }, std::chrono::milliseconds(delayMs(rng)));
    ASSERT_TRUE(writer.started) << "the writer did not commit a first round";
    // False if the writer left through _exit(1) before the kill reached it.
    ASSERT_TRUE(WIFSIGNALED(writer.status));

    // Opened after the writer is dead and closed at the end of this run, so no SQLite connection
    // is carried across the next fork.
    sb::KeyValueStore store(m_path, m_log);
    const int round = store.GetInt(keys.front(), -1);
    int mixed = 0;
    // Counts the keys whose value differs from the first key's; a save applied in part would leave
    // two round numbers side by side.
    for (const std::string& key : keys) mixed += store.GetInt(key, -1) != round;
    EXPECT_EQ(mixed, 0) << "keys differ from round " << round;
    // The writer commits at least one round past the one it read before it reports, so an equal
    // number already means a loss.
    EXPECT_GT(round, lastRound) << "a committed round was lost";
    lastRound = round;
  }
  EXPECT_TRUE(m_log.Captured().empty());
}

struct UnreadableCase {
  const char* name;
  std::function<void(const std::string&)> make;
};

// The corpus sits in the tests folder beside the assets folder, hence the step up to the parent
// path.
std::string FuzzCase(const std::string& name) {
  return (fs::path(SLINGBOUND_ASSETS).parent_path() / "tests" / "fuzz" / "corpus" / "store" / name).string();
}

// Each entry creates a non-empty file that the store must refuse. The one with other columns has
// the table name prefs and sets user_version to 1, so neither of these alone makes a file a store.
// The garbage text gives its length, 17, because it contains a NUL.
const UnreadableCase kUnreadable[] = {
    {"garbage", [](const std::string& p) { WriteBytes(p, std::string("not a database\0\x01\xff", 17) + std::string(3000, 'z')); }},
    {"short garbage", [](const std::string& p) { WriteBytes(p, "SQLite"); }},
    {"other table",
     [](const std::string& p) {
       RawExec(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('Progress', 4);");
     }},
    {"prefs with other columns",
     [](const std::string& p) {
       RawExec(p, "CREATE TABLE prefs(k TEXT, v INTEGER); PRAGMA user_version = 1; INSERT INTO prefs VALUES('a', 1);");
     }},
    {"store with an extra table",
     [](const std::string& p) {
       MakeFullStore(p);
       RawExec(p, "CREATE TABLE extra(x);");
     }},
    // Found by the store's fuzz target (tests/fuzz/corpus/store).
    {"schema in an unsupported format",
     [](const std::string& p) { WriteBytes(p, ReadBytes(FuzzCase("schema_in_an_unsupported_format"))); }},
    {"record claiming more memory than there is",
     [](const std::string& p) { WriteBytes(p, ReadBytes(FuzzCase("record_claiming_more_memory_than_there_is"))); }},
    // SQLite reads nothing of a file shorter than its header says.
    {"truncated",
     [](const std::string& p) {
       MakeFullStore(p);
       std::string bytes = ReadBytes(p);
       // Half of more than 12288 bytes leaves at least 6144, so the file header survives and only
       // the later part is gone.
       ASSERT_GT(bytes.size(), 3 * 4096u);
       WriteBytes(p, bytes.substr(0, bytes.size() / 2));
     }},
};

TEST_F(StoreTest, UnreadableFileIsMovedAsideAndStoreStartsEmpty) {
  for (const UnreadableCase& c : kUnreadable) {
    SCOPED_TRACE(c.name);
    // Starts each case in an empty folder; a file moved aside by the case before would otherwise
    // push this one to the name ending in ".1".
    fs::remove_all(m_dir);
    fs::create_directory(m_dir);
    m_log.ClearCaptured();
    c.make(m_path);
    // Taken before the store opens, to prove later that the file was moved byte for byte.
    const std::string original = ReadBytes(m_path);
    ASSERT_FALSE(original.empty());
    const std::string aside = m_path + ".unreadable";
    {
      sb::KeyValueStore store(m_path, m_log);
      EXPECT_TRUE(store.Entries().empty());
      ASSERT_EQ(m_log.Captured().size(), 1u);
      const std::string& line = m_log.Captured()[0];
      // The space matters: the name of the moved file begins with m_path too, so without it that
      // name alone would satisfy the check.
      EXPECT_NE(line.find(m_path + " "), std::string::npos) << line;
      EXPECT_NE(line.find(aside), std::string::npos) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      store.SetInt("Progress", 2);
    }
    EXPECT_EQ(ReadBytes(aside), original);
    // The new file is a proper store: no second move, the write kept.
    m_log.ClearCaptured();
    sb::KeyValueStore store(m_path, m_log);
    EXPECT_EQ(store.GetInt("Progress"), 2);
    EXPECT_TRUE(m_log.Captured().empty());
    EXPECT_FALSE(fs::exists(aside + ".1"));
  }
}

// The free name is found by counting up: ".unreadable" and ".unreadable.1" are taken, so this file
// becomes ".unreadable.2".
TEST_F(StoreTest, MovingAsideNeverOverwritesAnEarlierUnreadableFile) {
  WriteBytes(m_path + ".unreadable", "first");
  WriteBytes(m_path + ".unreadable.1", "second");
  WriteBytes(m_path, "third, also garbage");
  sb::KeyValueStore store(m_path, m_log);
  EXPECT_EQ(ReadBytes(m_path + ".unreadable"), "first");
  EXPECT_EQ(ReadBytes(m_path + ".unreadable.1"), "second");
  EXPECT_EQ(ReadBytes(m_path + ".unreadable.2"), "third, also garbage");
  ASSERT_EQ(m_log.Captured().size(), 1u);
  EXPECT_NE(m_log.Captured()[0].find(m_path + ".unreadable.2"), std::string::npos);
}

TEST_F(StoreTest, ThrowsWithThePathWhenNoFileCanBeCreated) {
  // SQLite creates a missing file but not a missing folder, so this path cannot be opened.
  const std::string path = (fs::path(m_dir) / "no_such_folder" / "prefs.db").string();
  try {
    sb::KeyValueStore store(path, m_log);
    FAIL() << "expected an exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

TEST_F(StoreTest, StoreLockedByAnotherProgramIsNotMovedAside) {
  {
    sb::KeyValueStore store(m_path, m_log);
    store.SetInt("Progress", 5);
  }
  {
    ExclusiveLock lock(m_path);
    ASSERT_TRUE(lock.Ok());
    // A lock says nothing about the file's content, so opening must fail without moving a store
    // that another program is using.
    EXPECT_THROW(sb::KeyValueStore(m_path, m_log), std::runtime_error);
  }
  EXPECT_FALSE(fs::exists(m_path + ".unreadable"));
  sb::KeyValueStore store(m_path, m_log);
  EXPECT_EQ(store.GetInt("Progress"), 5);
}

TEST_F(StoreTest, FailedSaveIsLoggedAndKeepsTheWritesPending) {
  sb::KeyValueStore store(m_path, m_log);
  store.SetInt("Progress", 2);
  store.Save();
  {
    ExclusiveLock lock(m_path);
    ASSERT_TRUE(lock.Ok());
    store.SetInt("Progress", 3);
    store.SetString("CurrBall", "PlayerBall_v2");
    store.Save();
    ASSERT_EQ(m_log.Captured().size(), 1u);
    // rfind with position 0 can match just at the start, which makes this a test for the prefix.
    EXPECT_EQ(m_log.Captured()[0].rfind("error: ", 0), 0u) << m_log.Captured()[0];
    EXPECT_NE(m_log.Captured()[0].find(m_path), std::string::npos);
    EXPECT_EQ(store.GetInt("Progress"), 3);
  }
  // The lock is gone and nothing was set again, so this call writes what the failed one kept.
  store.Save();
  EXPECT_EQ(m_log.Captured().size(), 1u);
  // Opened while the first store still exists, so the values come from the Save above and not from
  // a destructor.
  sb::KeyValueStore reopened(m_path, m_log);
  EXPECT_EQ(reopened.GetInt("Progress"), 3);
  EXPECT_EQ(reopened.GetString("CurrBall"), "PlayerBall_v2");
}

}  // namespace
