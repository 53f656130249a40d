#pragma once
namespace sb {
class Engine;
}
namespace game {
// Registers every component the game's scenes and templates use.
void RegisterGame(sb::Engine& engine);
inline constexpr const char* kFirstScene = "Logo";
}  // namespace game
