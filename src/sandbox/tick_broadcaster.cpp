/*
 * Broadcasts a numbered event from a timed task started on enabling.
 */
#include "sandbox/tick_broadcaster.h"

#include "platform/engine/engine.h"

namespace sandbox {

void TickBroadcaster::OnEnable() { StartTask("Broadcast", Broadcast()); }

sb::Task TickBroadcaster::Broadcast() {
  // With repeat 3, sent runs 0 to 2, the waits are delay, period, period, and the events carry 1
  // to 3.
  for (int sent = 0; repeat <= 0 || sent < repeat; ++sent) {
    double seconds = sent == 0 ? delay : period;
    if (unscaled) {
      co_await sb::WaitUnscaledSeconds(seconds);
    } else {
      co_await sb::WaitSeconds(seconds);
    }
    engine().events().Broadcast(eventName, sent + 1);
  }
}

}  // namespace sandbox
