#pragma once
// What the tests of our SQLite files share: a fresh folder per test with the store's path in
// it, a quiet log that keeps its lines, and ways to write and damage files behind our back.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/log.h"

namespace store_fixture {

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// Runs SQL on the file directly, bypassing the store.
void RawExec(const std::string& path, const std::string& sql);
// SQLite's page size for our files, and the first page of a table or index (0 when none).
inline constexpr size_t kPage = 4096;
int RootPageOf(const std::string& path, const std::string& object);
// Overwrites bytes [from, to) with a pattern no valid page holds.
void Scribble(std::string& bytes, size_t from, size_t to);
void DamageFile(const std::string& path, const std::function<void(std::string&)>& damage);
// A valid store holding enough keys ("key0" ... "key299", 40 letters each) to fill pages.
void MakeFullStore(const std::string& path);
std::string FullStoreValue(int i);

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string m_dir;
  std::string m_path;
  sb::Log m_log;
};

}  // namespace store_fixture
