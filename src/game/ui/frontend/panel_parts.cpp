/*
 * Shared set-up for the front-end panels: body and fade are looked up and hidden, and a button is
 * given a conditional hide.
 */
#include "game/ui/frontend/panel_parts.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "game/core/panel_children.h"

namespace game {

void FindPanelParts(const sb::Component& owner, const PanelBehaviour& behaviour, sb::GameObject*& panel,
                    sb::Image*& fade) {
  panel = &RequireChild(owner, "Panel");
  fade = &RequireChild<sb::Image>(owner, "Fade", "Image");
  behaviour.Conceal(*panel, *fade);
}

void ConnectClose(sb::Button& button, const sb::GameObject& panel, std::function<void()> hide) {
  // Only the address is captured, so the panel must outlive the listener.
  const sb::GameObject* body = &panel;
  button.onClick.AddListener([body, hide = std::move(hide)] {
    if (body->activeSelf()) hide();
  });
}

}  // namespace game
