#pragma once
// A voice on the silent output. It plays nothing and decodes nothing: it keeps where it
// started on the output's clock and works out its position when asked, stepping through the
// clip as OpenAL Soft's mixer does (a step of 1/4096 sample, the pitch times the clip's rate
// over the output's, rounded), so that it ends on the very sample frame a loopback player
// would. A streamed clip moves as a whole one: exactly so at pitch 1 (the music's), while on
// the loopback device a faster stream's queue of 0.25 s pieces, refilled once a frame, may
// restart a sample off where it ran dry or stopped looping.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_voice.h"

namespace sb {

class SilentOutput;

class SilentVoice final : public AudioVoice {
 public:
  SilentVoice(AudioSystem& system, SilentOutput& output, std::string owner);
  ~SilentVoice() override;

  void SetClip(const std::shared_ptr<const AudioClip>& clip) override;
  void SetPitch(float pitch) override;
  void SetLooping(bool loop) override;
  void Play() override;
  void Stop() override;
  void Pause() override;
  void Resume() override;
  bool IsPlaying() const override;
  int64_t SampleOffset() const override;
  void SetSampleOffset(int64_t sample) override;

 protected:
  void SetGain(float) override {}

 private:
  enum class State { Stopped, Playing, Paused };
  // Brings the position up to the output's clock.
  void Settle() const;
  uint64_t Step() const;

  SilentOutput& m_output;
  std::shared_ptr<const AudioClip> m_clip;
  float m_pitch = 1;
  bool m_loop = false;
  int64_t m_pending = 0;  // where the next Play starts, set while stopped
  // What Settle moves on.
  mutable State m_state = State::Stopped;
  mutable int64_t m_position = 0;  // sample frames of the clip
  mutable uint64_t m_fraction = 0;  // in steps of 1/4096 frame
  mutable int64_t m_since = 0;      // the output's frame count the position is for
};

}  // namespace sb
