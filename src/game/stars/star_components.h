#pragma once
namespace sb {
class ComponentRegistry;
}
namespace game {
// Star pickups, the level star record and star decorations.
void RegisterStarComponents(sb::ComponentRegistry& registry);
}  // namespace game
