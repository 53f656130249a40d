#pragma once
// Where the mix goes: an OpenAL device and its context. A real sound device plays on its own
// thread; the loopback device renders only when the frame loop asks it to.
#include <stdexcept>
#include <string>

#include <AL/alc.h>

#include "platform/core/log.h"

namespace sb {

class AudioOutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioOutput {
 public:
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  virtual ~AudioOutput();

  // OpenAL calls go to the current context; several engines may live in one process.
  void MakeCurrent() const;
  virtual void SetPaused(bool paused) = 0;
  // The frame loop's real time that passed.
  virtual void Advance(double seconds) = 0;

 protected:
  // Takes the device (null when it did not open) and makes its context; throws
  // AudioOutputError with `what` when either fails.
  AudioOutput(ALCdevice* device, const ALCint* attributes, const std::string& what);
  ALCdevice* Device() const { return m_device; }

 private:
  ALCdevice* m_device = nullptr;
  ALCcontext* m_context = nullptr;
};

// The default sound device of the system. What the sound libraries print while it opens goes
// to the debug log (`log`), not the terminal.
class DeviceOutput final : public AudioOutput {
 public:
  explicit DeviceOutput(Log& log);
  void SetPaused(bool paused) override;
  void Advance(double) override {}
};

}  // namespace sb
