#pragma once
// The output's clock in whole sample frames at 44.1 kHz: the loopback device renders what it
// says is due, and the silent output keeps the same count, so that both move players alike.
#include <cmath>
#include <cstdint>

namespace sb {

class SampleClock {
 public:
  static constexpr int kSampleRate = 44100;

  // The frames due for `seconds` more of play; none while paused.
  int64_t Advance(double seconds) {
    if (m_paused || seconds <= 0) return 0;
    m_playedSeconds += seconds;
    // Rounded, so that summing frame times (0.02 s fifty times) loses no sample to floor.
    const int64_t due = std::llround(m_playedSeconds * kSampleRate) - m_frames;
    m_frames += due;
    return due;
  }
  void SetPaused(bool paused) { m_paused = paused; }
  // Frames rendered so far, not counting pauses.
  int64_t Frames() const { return m_frames; }

 private:
  bool m_paused = false;
  double m_playedSeconds = 0;
  int64_t m_frames = 0;
};

}  // namespace sb
