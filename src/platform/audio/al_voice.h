#pragma once
// A voice on an OpenAL output: one OpenAL source. A short clip plays from its one buffer; a
// streamed clip through an AudioStream that the system refills once a frame.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_voice.h"

namespace sb {

class AlOutput;
class AudioStream;

class AlVoice final : public AudioVoice {
 public:
  AlVoice(AudioSystem& system, AlOutput& output, unsigned source, std::string owner);
  ~AlVoice() override;

  // Stops the voice: OpenAL cannot swap the buffer of a playing source.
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
  // Streamed clips: queues what played, and restarts a starved source where it ran dry.
  void Refill() override;

 protected:
  void SetGain(float gain) override;

 private:
  int State() const;
  // A stream whose source stopped although the clip goes on: the device ran dry.
  bool Starved() const;
  void NoteStreamEnd();
  // Streamed clips: plays from `frame`, paused again when `paused`.
  void Restart(int64_t frame, bool paused);

  AlOutput& m_output;
  unsigned m_source;
  bool m_loop = false;
  std::unique_ptr<AudioStream> m_stream;
  bool m_streaming = false;     // Play was called and neither Stop nor the clip's end came
  int64_t m_streamStart = 0;    // where the next Play of the stream starts
};

}  // namespace sb
