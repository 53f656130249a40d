#pragma once
namespace sb {
class ComponentRegistry;
class Engine;
}
namespace game {
// Hazards and level mechanisms.
void RegisterHazardComponents(sb::ComponentRegistry& registry);
// The operations their animations call (a spike's KickEnd, an effect's Despanw).
void RegisterHazardAnimationEvents(sb::Engine& engine);
}  // namespace game
