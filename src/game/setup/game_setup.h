#pragma once
#include "platform/app/application.h"

namespace game {
// Registers every component the game's scenes and templates use.
void RegisterGame(sb::Engine& engine);
// The game as the engine runs it: its name, components, levels and first scene.
sb::GameSetup Setup();
inline constexpr const char* kFirstScene = "Logo";
}  // namespace game
