/*
 * Counts its calls and broadcasts the running total, starting at 1.
 */
#include "sandbox/wink_logger.h"

#include "platform/engine/engine.h"

namespace sandbox {

void WinkLogger::Wink() {
  ++m_winks;
  engine().events().Broadcast("Wink", m_winks);
}

}  // namespace sandbox
