#pragma once
namespace sb {
class ComponentRegistry;
}
namespace game {
// The shared game state.
void RegisterCoreComponents(sb::ComponentRegistry& registry);
}  // namespace game
