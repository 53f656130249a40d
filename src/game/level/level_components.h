#pragma once
namespace sb {
class ComponentRegistry;
}
namespace game {
// Level flow: spawning, camera, map states, backgrounds.
void RegisterLevelComponents(sb::ComponentRegistry& registry);
}  // namespace game
