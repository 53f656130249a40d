/*
 * Spawns pooled copies of the template at a random sideways offset and angle, from a timed task at
 * the start and from outside calls.
 */
#include "sandbox/ball_dropper.h"

#include "platform/engine/engine.h"

namespace sandbox {

void BallDropper::Start() { StartTask("DropAtStart", DropAtStart()); }

sb::Task BallDropper::DropAtStart() {
  for (int i = 0; i < startCount; ++i) {
    Drop();
    // The wait follows the drop, so the first ball falls without one.
    co_await sb::WaitSeconds(period);
  }
}

void BallDropper::Drop() {
  if (!ball) return;
  sb::Vec3 at = gameObject().Position();
  at.x += engine().random().Range(-spread, spread);
  engine().pool().Spawn(*ball, at, engine().random().Range(0.f, 360.f));
  ++m_dropped;
  engine().events().Broadcast("BallDropped", m_dropped);
}

}  // namespace sandbox
