#pragma once
#include "platform/app/application.h"

namespace sandbox {
// The components of the engine's own test and demonstration scenes (Sandbox, CoreTest).
void RegisterSandboxComponents(sb::Engine& engine);
// The game with these rooms added, for development runs and the tests.
sb::GameSetup WithSandbox(sb::GameSetup game);
}  // namespace sandbox
