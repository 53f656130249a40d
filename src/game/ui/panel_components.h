#pragma once
namespace sb {
class ComponentRegistry;
}
namespace game {
// Panel behaviour, the screen fader and the in-level panels.
void RegisterPanelComponents(sb::ComponentRegistry& registry);
}  // namespace game
