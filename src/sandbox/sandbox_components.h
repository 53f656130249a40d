#pragma once
namespace sb {
class ComponentRegistry;
}
namespace sandbox {
// The components of the engine's own test and demonstration scenes.
void RegisterSandboxComponents(sb::ComponentRegistry& registry);
}  // namespace sandbox
