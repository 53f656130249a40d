#pragma once
// An output nobody listens to: no device, no mixing, no decoding. It keeps the loopback
// device's clock, and its voices work out from it where a player would be, so that every
// position, end of clip and playing state reads as it would on the loopback device.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/audio/sample_clock.h"

namespace sb {

class Log;

class SilentOutput final : public AudioOutput {
 public:
  // OpenAL Soft's own limit: a player past it stays silent there, so it does here too.
  static constexpr int kMostVoices = 256;

  explicit SilentOutput(Log& log) : m_log(log) {}

  void SetPaused(bool paused) override { m_clock.SetPaused(paused); }
  void Advance(double seconds) override { m_clock.Advance(seconds); }
  void SetMasterVolume(float) override {}
  std::unique_ptr<AudioVoice> NewVoice(AudioSystem& system, const std::string& owner) override;

  // Output frames at 44.1 kHz played so far, not counting pauses.
  int64_t Frames() const { return m_clock.Frames(); }

 private:
  friend class SilentVoice;
  Log& m_log;
  SampleClock m_clock;
  int m_voices = 0;
};

}  // namespace sb
