/*
 * Passes a press that TouchRouter reports on to the wired calls and the listeners.
 */
#include "platform/ui/button.h"

namespace sb {

void Button::OnPress() {
  CallAll(engine(), m_wired);
  onClick.Invoke();
}

}  // namespace sb
