/*
 * Gives a panel's two exit buttons their click handlers, which hide the panel before broadcasting
 * where to go.
 */
#include "game/ui/panel_exits.h"

#include "game/core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"

namespace game {

void WireBackAndReplay(sb::Component& panel, sb::Button& back, sb::Button& replay, std::function<void()> hide) {
  back.onClick.AddListener([&panel, hide] {
    hide();
    panel.engine().events().Broadcast(events::kLoadScene, "menu");
  });
  // Hiding first matters: by the time the restart reaches the panel's own listener, the panel
  // already counts as hidden and does not hide twice.
  replay.onClick.AddListener([&panel, hide] {
    hide();
    panel.engine().events().Broadcast(events::kRestart);
  });
}

}  // namespace game
