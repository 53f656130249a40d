#pragma once
// The back and replay buttons of the pause, game over and level complete panels: each hides
// its panel, then goes to the menu or replays the level.
#include <functional>

namespace sb {
class Button;
class Component;
}  // namespace sb

namespace game {

void WireBackAndReplay(sb::Component& panel, sb::Button& back, sb::Button& replay, std::function<void()> hide);

}  // namespace game
