#pragma once
// What plays one AudioSource, made by the output the AudioSystem uses. Its gain is the
// player's volume times its output group's gain; the master volume is the output's.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sb {

class AudioSystem;
class Log;
struct AudioClip;
struct OutputGroup;

class AudioVoice {
 public:
  AudioVoice(AudioSystem& system, std::string owner);
  virtual ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  // Stops the voice.
  virtual void SetClip(const std::shared_ptr<const AudioClip>& clip) = 0;
  void SetVolume(float volume);
  // Empty: no group. An unknown name is logged and plays as no group.
  void SetGroup(std::string_view name);
  virtual void SetPitch(float pitch) = 0;
  virtual void SetLooping(bool loop) = 0;

  // From the beginning, or from a position set while stopped.
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual bool IsPlaying() const = 0;
  virtual int64_t SampleOffset() const = 0;
  virtual void SetSampleOffset(int64_t sample) = 0;

  // Before the output renders: streamed clips queue what follows.
  virtual void Refill() {}

 protected:
  virtual void SetGain(float gain) = 0;
  const std::string& Owner() const { return m_owner; }
  Log& log() const;

 private:
  friend class AudioSystem;
  void ApplyGain();

  AudioSystem& m_system;
  std::string m_owner;
  float m_volume = 1;
  const OutputGroup* m_group = nullptr;
};

}  // namespace sb
