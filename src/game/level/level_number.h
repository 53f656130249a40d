#pragma once
// The level number of a scene: every digit of its name, in order, read as one number
// ("Level_7" is 7). None when the name holds no digit or a number too large for a level.
#include <optional>
#include <string>

namespace game {

std::optional<int> LevelNumberFromName(const std::string& scene_name);

}  // namespace game
