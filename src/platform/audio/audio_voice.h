#pragma once
// One OpenAL source, made by the AudioSystem for one AudioSource. Its gain is the player's
// volume times its output group's gain; the master volume is the listener's gain. A short clip
// plays from its one buffer; a streamed clip through an AudioStream that the system refills
// once a frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sb {

class AudioStream;
class AudioSystem;
struct AudioClip;
struct OutputGroup;

class AudioVoice {
 public:
  AudioVoice(AudioSystem& system, unsigned source, std::string owner);
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  // Stops the voice: OpenAL cannot swap the buffer of a playing source.
  void SetClip(const std::shared_ptr<const AudioClip>& clip);
  void SetVolume(float volume);
  // Empty: no group. An unknown name is logged and plays as no group.
  void SetGroup(std::string_view name);
  void SetPitch(float pitch);
  void SetLooping(bool loop);

  // From the beginning, or from a position set while stopped.
  void Play();
  void Stop();
  void Pause();
  void Resume();
  bool IsPlaying() const;
  int64_t SampleOffset() const;
  void SetSampleOffset(int64_t sample);

 private:
  friend class AudioSystem;
  void ApplyGain();
  int State() const;
  // A stream whose source stopped although the clip goes on: the device ran dry.
  bool Starved() const;
  // Streamed clips: queues what played, and restarts a starved source where it ran dry.
  void Refill();
  // Streamed clips: plays from `frame`, paused again when `paused`.
  void Restart(int64_t frame, bool paused);

  AudioSystem& m_system;
  unsigned m_source;
  std::string m_owner;
  float m_volume = 1;
  bool m_loop = false;
  const OutputGroup* m_group = nullptr;
  std::unique_ptr<AudioStream> m_stream;
  bool m_streaming = false;     // Play was called and neither Stop nor the clip's end came
  int64_t m_streamStart = 0;    // where the next Play of the stream starts
};

}  // namespace sb
