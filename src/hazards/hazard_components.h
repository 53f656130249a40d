#pragma once
namespace sb {
class ComponentRegistry;
}
namespace game {
// Hazards and level mechanisms.
void RegisterHazardComponents(sb::ComponentRegistry& registry);
}  // namespace game
