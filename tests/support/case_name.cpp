/*
 * Builds a name from free text by dropping each character that is not a letter or digit and
 * capitalising the next one kept.
 */
#include "support/case_name.h"

#include <cctype>

namespace testing_support {

std::string CaseName(std::string_view words) {
  std::string name;
  bool wordStart = true;
  for (const char ch : words) {
    const auto c = static_cast<unsigned char>(ch);
    if (!std::isalnum(c)) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(c)) : ch;
    wordStart = false;
  }
  return name;
}

}  // namespace testing_support
