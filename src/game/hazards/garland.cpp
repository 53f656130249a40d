/*
 * Runs an endless task that waits, fires one animator trigger and steps a counter; the trigger
 * hashes are looked up once in Awake.
 */
#include "game/hazards/garland.h"

#include "platform/anim/animator.h"

namespace game {

namespace {
constexpr double kPatternSeconds = 10;
}

void Garland::Awake() {
  m_animator = GetComponent<sb::Animator>();
  m_gr_1 = sb::Animator::StringToHash("gr_1");
  m_st_1 = sb::Animator::StringToHash("st_1");
  m_st_2 = sb::Animator::StringToHash("st_2");
}

void Garland::Start() { StartTask("Blink", Blink()); }

sb::Task Garland::Blink() {
  while (true) {
    // After "st_2" the counter stands at 4 and wraps to 1.
    if (m_curr_param > 3) m_curr_param = 1;
    co_await sb::WaitSeconds(kPatternSeconds);
    const int32_t trigger = m_curr_param == 1 ? m_gr_1 : m_curr_param == 2 ? m_st_1 : m_st_2;
    if (m_animator) m_animator->SetTrigger(trigger);
    ++m_curr_param;
  }
}

}  // namespace game
