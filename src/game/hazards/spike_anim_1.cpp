/*
 * Nothing here repeats by itself: StartTime leads to one Kick, and the next rest begins only when
 * KickEnd is called.
 */
#include "game/hazards/spike_anim_1.h"

#include "platform/anim/animator.h"

namespace game {

void SpikeAnim_1::Awake() {
  m_animator = GetComponent<sb::Animator>();
  m_kick_hash = sb::Animator::StringToHash("Kick");
}

void SpikeAnim_1::Start() { StartTask("StartTime", StartTime()); }

void SpikeAnim_1::KickEnd() { StartTask("Kick", Kick()); }

sb::Task SpikeAnim_1::StartTime() {
  co_await sb::WaitSeconds(m_start_time);
  StartTask("Kick", Kick());
}

// The rest comes before the trigger, so the first kick falls m_start_time + m_time after Start, 1
// second with the defaults.
sb::Task SpikeAnim_1::Kick() {
  co_await sb::WaitSeconds(m_time);
  if (m_animator) m_animator->SetTrigger(m_kick_hash);
}

}  // namespace game
