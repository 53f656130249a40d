/*
 * Keeps the toggle's graphic in step with its value and announces changes.
 */
#include "platform/ui/toggle.h"

#include "platform/engine/engine.h"
#include "platform/ui/graphic.h"

namespace sb {

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  // Setting the current value again notifies nobody.
  if (on == m_isOn) return;
  m_isOn = on;
  ShowGraphic();
  CallAll(engine(), m_wired, on);
  onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetEnabled(m_isOn);
}

}  // namespace sb
