#pragma once
namespace sb {
class Engine;
}
namespace game {
// The screens outside the levels, the tutorial and the overlays. Takes the engine for the
// animation events and button operations the front end exposes besides its components.
void RegisterFrontendComponents(sb::Engine& engine);
}  // namespace game
