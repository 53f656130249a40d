/*
 * Advances the clocks each frame and hands out game time in fixed steps: BeginFrame adds scaled
 * time to the accumulator, and each successful TakeFixedStep removes one step.
 */
#include "platform/time/time.h"

#include <algorithm>

namespace sb {

// Tolerance for summed frame times: fifty steps of 0.02 s must make one second.
constexpr double kTimeEpsilon = 1e-6;

void Time::BeginFrame(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  ++m_frame;
  m_unscaledDelta = static_cast<float>(realDelta);
  m_unscaledTime += realDelta;
  // The cap follows the scaling: 2 seconds at scale 1 add only a third, or 16 whole steps.
  double scaled = std::min(realDelta * m_timeScale, static_cast<double>(kMaxDeltaTime));
  m_delta = static_cast<float>(scaled);
  m_time += scaled;
  m_accumulator += scaled;
}

void Time::BeginHeldFrame(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  ++m_frame;
  m_unscaledDelta = static_cast<float>(realDelta);
  m_unscaledTime += realDelta;
  m_delta = 0;
}

bool Time::TakeFixedStep() {
  if (m_timeScale <= 0 || m_accumulator + kTimeEpsilon < kFixedDeltaTime) return false;
  // The tolerance can grant a step slightly early, so the remainder is kept from going negative.
  m_accumulator = std::max(0.0, m_accumulator - kFixedDeltaTime);
  return true;
}

}  // namespace sb
