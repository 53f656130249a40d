/*
 * Counts, logs and broadcasts each entry into the trigger.
 */
#include "sandbox/trigger_logger.h"

#include "platform/engine/engine.h"
#include "platform/physics/collider_2d.h"

namespace sandbox {

void TriggerLogger::OnTriggerEnter2D(sb::Collider2D& other) {
  ++m_entries;
  sb::GameObject& entered = other.gameObject();
  engine().log().Line(entered.Path() + " entered " + gameObject().Path());
  // Listeners get a pointer to the object that entered, not the count.
  engine().events().Broadcast("TriggerEntered", &entered);
}

}  // namespace sandbox
