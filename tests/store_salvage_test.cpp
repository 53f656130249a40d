// Damaged store files: every value that still reads correctly is kept, a fresh file takes
// the damaged one's place (kept aside), and a save that meets damage loses nothing the game
// holds, even when the game is killed halfway through the replacement.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/key_value_store.h"
#include "store_fixture.h"
#include "support/killed_child.h"

namespace fs = std::filesystem;

namespace {

using store_fixture::DamageFile;
using store_fixture::FullStoreValue;
using store_fixture::kPage;
using store_fixture::MakeFullStore;
using store_fixture::RawExec;
using store_fixture::ReadBytes;
using store_fixture::RootPageOf;
using store_fixture::Scribble;
using store_fixture::StoreTest;
using store_fixture::WriteBytes;

// The full store plus a "Progress" of 3 whose value is then spoilt by `sql`.
void FullStoreWithProgress(const std::string& path, const std::string& sql) {
  MakeFullStore(path);
  RawExec(path, "INSERT INTO prefs VALUES('Progress', 0, 3);" + sql);
}

struct DamagedCase {
  const char* name;
  std::function<void(const std::string&)> make;
  bool everyFullStoreKeyKept;  // else only some rows survive, and those must be right
  const char* badKey;          // left out, with a log line naming it
};

const DamagedCase kDamaged[] = {
    {"text in an integer key",
     [](const std::string& p) { FullStoreWithProgress(p, "UPDATE prefs SET value = 'three' WHERE key = 'Progress';"); },
     true, "Progress"},
    {"integer beyond 32 bits",
     [](const std::string& p) { FullStoreWithProgress(p, "UPDATE prefs SET value = 1099511627776 WHERE key = 'Progress';"); },
     true, "Progress"},
    {"integer in a text key",
     [](const std::string& p) { FullStoreWithProgress(p, "UPDATE prefs SET type = 1 WHERE key = 'Progress';"); }, true,
     "Progress"},
    {"unknown value type",
     [](const std::string& p) { FullStoreWithProgress(p, "UPDATE prefs SET type = 7 WHERE key = 'Progress';"); }, true,
     "Progress"},
    {"key index that disagrees with the table",
     [](const std::string& p) {
       MakeFullStore(p);
       const int root = RootPageOf(p, "sqlite_autoindex_prefs_1");
       ASSERT_GT(root, 1);
       DamageFile(p, [root](std::string& b) { Scribble(b, (root - 1) * kPage, root * kPage); });
     },
     true, nullptr},
    {"header of a newer format, which SQLite opens read-only",
     [](const std::string& p) {
       MakeFullStore(p);
       DamageFile(p, [](std::string& b) { b[18] = 3; });  // the write version
     },
     true, nullptr},
    {"free-page list pointing past the end",
     [](const std::string& p) {
       MakeFullStore(p);
       RawExec(p, "DELETE FROM prefs WHERE key = 'key299';");
       DamageFile(p, [](std::string& b) {
         b[32] = 0x7f;  // first free-list page, big-endian
         b[36] = 0;
         b[39] = 1;  // one free page
       });
     },
     false, nullptr},
    {"damaged table page",
     [](const std::string& p) {
       MakeFullStore(p);
       DamageFile(p, [](std::string& b) { Scribble(b, kPage, 2 * kPage); });
     },
     false, nullptr},
};

// The full store's keys among `entries`, each checked for its value.
int FullStoreKeysIn(const std::vector<std::pair<std::string, std::string>>& entries) {
  int found = 0;
  for (const auto& [key, value] : entries) {
    if (key.rfind("key", 0) != 0) continue;
    ++found;
    EXPECT_EQ(value, FullStoreValue(std::stoi(key.substr(3)))) << key;
  }
  return found;
}

TEST_F(StoreTest, DamagedFileKeepsEveryValueThatReadsAndIsReplacedByAFreshOne) {
  for (const DamagedCase& c : kDamaged) {
    SCOPED_TRACE(c.name);
    fs::remove_all(m_dir);
    fs::create_directory(m_dir);
    m_log.ClearCaptured();
    c.make(m_path);
    const std::string original = ReadBytes(m_path);
    std::vector<std::pair<std::string, std::string>> held;
    {
      sb::KeyValueStore store(m_path, m_log);
      held = store.Entries();
      const int kept = FullStoreKeysIn(held);
      if (c.everyFullStoreKeyKept) {
        EXPECT_EQ(kept, 300);
      }
      if (c.badKey) {
        EXPECT_FALSE(store.HasKey(c.badKey));
      }
      ASSERT_FALSE(m_log.Captured().empty());
      const std::string& last = m_log.Captured().back();
      EXPECT_NE(last.find(m_path + " is damaged"), std::string::npos) << last;
      EXPECT_NE(last.find(m_path + ".unreadable"), std::string::npos) << last;
      if (c.badKey) {
        ASSERT_EQ(m_log.Captured().size(), 2u);
        EXPECT_NE(m_log.Captured()[0].find(std::string("\"") + c.badKey + "\""), std::string::npos)
            << m_log.Captured()[0];
      }
      store.SetInt("Progress", 9);
    }
    EXPECT_EQ(ReadBytes(m_path + ".unreadable"), original);
    // The fresh file holds what was kept and takes writes; it is not replaced again.
    m_log.ClearCaptured();
    sb::KeyValueStore store(m_path, m_log);
    EXPECT_EQ(store.GetInt("Progress"), 9);
    EXPECT_EQ(FullStoreKeysIn(store.Entries()), FullStoreKeysIn(held));
    EXPECT_TRUE(m_log.Captured().empty()) << m_log.Captured().front();
    EXPECT_FALSE(fs::exists(m_path + ".unreadable.1"));
    EXPECT_FALSE(fs::exists(m_path + ".new"));
  }
}

TEST_F(StoreTest, SaveThatMeetsADamagedFileWritesEverythingHeldToAFreshOne) {
  sb::KeyValueStore store(m_path, m_log);
  for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), FullStoreValue(i));
  store.SetInt("Progress", 4);
  store.Save();
  // Another program spoils every page but the first, and says it changed the file.
  DamageFile(m_path, [](std::string& b) {
    Scribble(b, kPage, b.size());
    ++b[27];
  });
  store.SetInt("Progress", 5);
  store.Save();
  ASSERT_EQ(m_log.Captured().size(), 1u);
  EXPECT_NE(m_log.Captured()[0].find("met a damaged file"), std::string::npos) << m_log.Captured()[0];
  EXPECT_TRUE(fs::exists(m_path + ".unreadable"));
  // The store goes on saving to the fresh file.
  store.SetString("CurrBall", "PlayerBall_v2");
  store.Save();
  EXPECT_EQ(m_log.Captured().size(), 1u);

  m_log.ClearCaptured();
  sb::KeyValueStore reopened(m_path, m_log);
  EXPECT_EQ(reopened.GetInt("Progress"), 5);
  EXPECT_EQ(reopened.GetString("CurrBall"), "PlayerBall_v2");
  EXPECT_EQ(FullStoreKeysIn(reopened.Entries()), 300);
  EXPECT_TRUE(m_log.Captured().empty());
}

// Opens the damaged store (which replaces its file), saves once more and tells the parent
// through `ready` before each step. Never returns.
[[noreturn]] void RunReplacingOpener(const std::string& path, int ready) {
  sb::Log log;
  log.SetEcho(false);
  try {
    if (write(ready, "o", 1) != 1) _exit(1);
    sb::KeyValueStore store(path, log);
    store.SetInt("Progress", 8);
    store.Save();
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  } catch (...) {
  }
  _exit(1);
}

// How long opening the damaged store takes here, replacement included.
int ReplacementMicroseconds(const std::string& path) {
  FullStoreWithProgress(path, "UPDATE prefs SET value = 'three' WHERE key = 'Progress';");
  sb::Log log;
  log.SetEcho(false);
  const auto start = std::chrono::steady_clock::now();
  { sb::KeyValueStore store(path, log); }
  const auto took = std::chrono::steady_clock::now() - start;
  return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count());
}

TEST_F(StoreTest, KilledWhileTheDamagedFileIsBeingReplacedLosesNothing) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // Kills from before the open to after the fresh file is in place, most of them during it.
  const int took = ReplacementMicroseconds((fs::path(m_dir) / "probe.db").string());
  std::uniform_int_distribution<int> delayUs(0, 2 * took + 1000);
  for (int run = 0; run < 16; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    fs::remove_all(m_dir);
    fs::create_directory(m_dir);
    FullStoreWithProgress(m_path, "UPDATE prefs SET value = 'three' WHERE key = 'Progress';");
    const testing_support::KilledChild opener = testing_support::KillAfterStart(
        [&](int startedFd) { RunReplacingOpener(m_path, startedFd); }, std::chrono::microseconds(delayUs(rng)));
    ASSERT_TRUE(opener.started) << "the opener did not start";

    m_log.ClearCaptured();
    sb::KeyValueStore store(m_path, m_log);
    EXPECT_EQ(FullStoreKeysIn(store.Entries()), 300);
    // Either the replacement had not finished (and is done again now) or the save after it landed.
    const int progress = store.GetInt("Progress", -1);
    EXPECT_TRUE(progress == -1 || progress == 8) << progress;
    EXPECT_FALSE(fs::exists(m_path + ".new"));
  }
}

}  // namespace
