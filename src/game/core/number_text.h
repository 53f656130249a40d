#pragma once
// Numbers in diagnostic log lines, written as short as they read back exactly ("4.8", "2").
#include <charconv>
#include <string>

namespace game {

inline std::string NumberText(float value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace game
