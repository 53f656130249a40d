/*
 * Loads the given scene once, from a task that waits in game time.
 */
#include "sandbox/scene_switch.h"

#include "platform/engine/engine.h"

namespace sandbox {

void SceneSwitch::Start() { StartTask("Load", Load()); }

sb::Task SceneSwitch::Load() {
  co_await sb::WaitSeconds(after);
  engine().scenes().LoadScene(scene);
}

}  // namespace sandbox
