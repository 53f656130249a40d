/*
 * Sets both ends of the line anew on each LateUpdate, so it follows either object; without a
 * target it is left untouched.
 */
#include "sandbox/tether.h"

#include "platform/render/line_renderer.h"

namespace sandbox {

void Tether::Awake() { m_line = GetComponent<sb::LineRenderer>(); }

void Tether::LateUpdate() {
  if (!m_line || !target) return;
  m_line->SetPositionCount(2);
  m_line->SetPosition(0, gameObject().Position());
  m_line->SetPosition(1, target->Position());
}

}  // namespace sandbox
