#pragma once
// Persistent named integers and texts, kept in one SQLite file.
// Everything is loaded at open and read from memory; writes wait in memory
// until Save, which commits them all in one transaction.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace sb {

class KeyValueStore {
 public:
  // Opens or creates the file. A file that is not a readable store (not
  // SQLite, another schema, corrupted) is renamed to "<path>.unreadable"
  // (or "<path>.unreadable.N" when taken), one log line names both paths,
  // and the store starts empty as on a fresh install.
  // Throws std::runtime_error naming the path when no fresh store can be
  // made there, and when the file is locked by another program (moving a
  // live store aside would throw away its progress).
  KeyValueStore(std::string path, Log& log);
  ~KeyValueStore();  // commits pending writes
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool HasKey(const std::string& key) const;
  // A value of the other type reads as missing.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  // Commits every pending write in one transaction. A failed commit is
  // logged and the writes stay pending for the next Save. Inside a batch the
  // commit waits for the batch's end.
  void Save();

  // Saves asked for while a batch is open become one commit when the last
  // batch ends, so that the writes of one moment reach the disk together or
  // not at all. The engine opens one for each frame. A null store is no store.
  class Batch {
   public:
    explicit Batch(KeyValueStore* store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    KeyValueStore* m_store;
  };
  // All keys sorted by key, values as text (integers in decimal).
  std::vector<std::pair<std::string, std::string>> Entries() const;
  const std::string& Path() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace sb
