#pragma once
// A table case's name for gtest and ctest from the words that describe it:
// "record 1, a run of 3" becomes "Record1ARunOf3".
#include <string>
#include <string_view>

namespace testing_support {

std::string CaseName(std::string_view words);

// For INSTANTIATE_TEST_SUITE_P: names each case by its `what`.
struct ByWhat {
  template <class Info>
  std::string operator()(const Info& info) const {
    return CaseName(info.param.what);
  }
};

}  // namespace testing_support
