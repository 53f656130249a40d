#pragma once
namespace sb {
class ComponentRegistry;
}
namespace game {
// Ads, game service and analytics.
void RegisterServiceComponents(sb::ComponentRegistry& registry);
}  // namespace game
