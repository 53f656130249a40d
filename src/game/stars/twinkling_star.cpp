#include "game/stars/twinkling_star.h"

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"

namespace game {

// The shared generator is reseeded from the engine's clock in milliseconds: real time on a
// device, and the same sequence in every headless run of a given --seed and --dt, so that
// recorded runs repeat.
void TwinklingStar::Awake() {
  engine().random().SetSeed(static_cast<uint32_t>(engine().time().RealtimeSinceStartup() * 1000));
  m_animator = GetComponent<sb::Animator>();
}

void TwinklingStar::Start() { StartTask("Twink", Twink()); }

sb::Task TwinklingStar::Twink() {
  while (true) {
    co_await sb::WaitSeconds(engine().random().Range(m_min_time, m_max_time));
    if (m_animator) m_animator->SetTrigger("twink");
  }
}

}  // namespace game
