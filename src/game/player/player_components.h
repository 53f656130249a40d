#pragma once
namespace sb {
class ComponentRegistry;
}
namespace game {
// The ball: launch control, aim, damage and look.
void RegisterPlayerComponents(sb::ComponentRegistry& registry);
}  // namespace game
