#pragma once
namespace sb {
class Engine;
}
namespace sandbox {
// The components of the engine's own test and demonstration scenes.
void RegisterSandboxComponents(sb::Engine& engine);
}  // namespace sandbox
