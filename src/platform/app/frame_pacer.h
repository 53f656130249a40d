#pragma once
// Paces a window's frames to the display's refresh when vsync does not hold (no compositor,
// a virtual display): without it the loop would draw as fast as it can and burn the cores.
// With vsync honoured, presenting already waits and the pacer never sleeps.
#include <chrono>

namespace sb {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FramePacer(double refreshHz);
  // Sleeps (never spins) until the next refresh after the last one waited for.
  void WaitForNextFrame();
  // After a pause (the app in the background): pace from now on.
  void Restart() { m_next = Clock::now() + m_period; }

 private:
  Clock::duration m_period;
  Clock::time_point m_next;
};

}  // namespace sb
