#pragma once
// What the store's tests share: a fresh folder per test with the store's path in it, a quiet
// log that keeps its lines, and ways to write and damage files behind the store's back.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"

namespace store_fixture {

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// Runs SQL on the file directly, bypassing the store.
void RawExec(const std::string& path, const std::string& sql);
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
