/*
 * Pauses by setting the engine's time scale to 0 and broadcasts the new state.
 */
#include "sandbox/pause_switch.h"

#include "platform/engine/engine.h"

namespace sandbox {

void PauseSwitch::SetPaused(bool paused) {
  engine().time().SetTimeScale(paused ? 0.f : 1.f);
  engine().events().Broadcast("Paused", paused);
}

// Sets 1 whatever the scale was, without a broadcast.
void PauseSwitch::OnDisable() { engine().time().SetTimeScale(1); }

}  // namespace sandbox
