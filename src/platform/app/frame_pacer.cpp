#include "platform/app/frame_pacer.h"

#include <thread>

namespace sb {

namespace {
constexpr double kSlowestRefreshHz = 24;
constexpr double kFallbackRefreshHz = 60;
}  // namespace

FramePacer::FramePacer(double refreshHz)
    : m_period(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (refreshHz >= kSlowestRefreshHz ? refreshHz : kFallbackRefreshHz)))),
      m_next(Clock::now() + m_period) {}

void FramePacer::WaitForNextFrame() {
  const Clock::time_point now = Clock::now();
  if (now < m_next) std::this_thread::sleep_until(m_next);
  // A frame that ran long starts the count again rather than rushing frames to catch up.
  m_next = now > m_next + m_period ? now + m_period : m_next + m_period;
}

}  // namespace sb
