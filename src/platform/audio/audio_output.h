#pragma once
// Where the mix goes: a sound device, a loopback device that renders when the frame loop asks
// it to, or silence that only keeps the time. Each output makes the voices that play on it.
#include <memory>
#include <stdexcept>
#include <string>

namespace sb {

class AudioSystem;
class AudioVoice;

class AudioOutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioOutput {
 public:
  AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  virtual ~AudioOutput() = default;

  virtual void SetPaused(bool paused) = 0;
  // The frame loop's real time that passed.
  virtual void Advance(double seconds) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // A voice for the player `owner`; null (logged) when the output has none left.
  virtual std::unique_ptr<AudioVoice> NewVoice(AudioSystem& system, const std::string& owner) = 0;
};

}  // namespace sb
