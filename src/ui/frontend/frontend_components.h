#pragma once
namespace sb {
class ComponentRegistry;
}
namespace game {
// The screens outside the levels, the tutorial and the overlays.
void RegisterFrontendComponents(sb::ComponentRegistry& registry);
}  // namespace game
