/*
 * Polls the R key every frame and broadcasts the restart event when it goes down.
 */
#include "level/dev_restart_key.h"

#include "core/game_events.h"
#include "platform/app/engine.h"
#include "platform/input/input.h"

namespace game {

void DevRestartKey::Update() {
  if (engine().Get<sb::Input>().GetKeyDown("R")) engine().events().Broadcast(events::kRestart);
}

}  // namespace game
