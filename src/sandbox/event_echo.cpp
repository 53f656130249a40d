/*
 * Answers one event with another while enabled, numbering its replies from 1.
 */
#include "sandbox/event_echo.h"

#include "platform/engine/engine.h"

namespace sandbox {

void EventEcho::OnEnable() { engine().events().AddListener(listen, this, &EventEcho::Heard); }

// Removal uses the current value of listen, so it must not change while enabled.
void EventEcho::OnDisable() { engine().events().RemoveListener(listen, this, &EventEcho::Heard); }

void EventEcho::Heard(int count) {
  ++m_heard;
  engine().events().Broadcast(reply, gameObject().name(), count, m_heard);
}

}  // namespace sandbox
