/*
 * Gathers the name's digits, then parses them in one go, so "World2_Level13" gives 213.
 */
#include "game/level/level_number.h"

#include <cctype>
#include <charconv>

namespace game {

std::optional<int> LevelNumberFromName(const std::string& scene_name) {
  std::string digits;
  for (char c : scene_name)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Too many digits for an int make from_chars report an error, which ends as nullopt too.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

}  // namespace game
