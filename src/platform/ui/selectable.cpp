/*
 * Turns the interactable and held states into a tint on the target graphic, refreshed on each
 * LateUpdate and on disabling.
 */
#include "platform/ui/selectable.h"

#include "platform/engine/engine.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/graphic.h"

namespace sb {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  m_held = false;
  engine().Get<CanvasSystem>().ForgetPressesOf(this);
  ShowState();
}

void Selectable::LateUpdate() { ShowState(); }

void Selectable::ShowState() {
  if (!targetGraphic) return;
  // Not being interactable wins over a held finger.
  targetGraphic->m_tint = !IsInteractable() ? disabledColor : m_held ? pressedColor : normalColor;
}

}  // namespace sb
