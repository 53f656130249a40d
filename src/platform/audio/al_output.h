#pragma once
// An OpenAL device and its context, with the buffers of the short clips played on it. A real
// sound device plays on threads of its own; the loopback device renders only when asked.
#include <map>
#include <memory>
#include <string>

#include <AL/alc.h>

#include "platform/audio/audio_output.h"

namespace sb {

class Log;
struct AudioClip;

class AlOutput : public AudioOutput {
 public:
  ~AlOutput() override;

  // OpenAL calls go to the current context; several engines may live in one process.
  void MakeCurrent() const;
  void SetMasterVolume(float volume) override;
  std::unique_ptr<AudioVoice> NewVoice(AudioSystem& system, const std::string& owner) override;
  // The clip's OpenAL buffer, made on first use; 0 (logged) when it cannot be made.
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);

 protected:
  // Takes the device (null when it did not open) and makes its context; throws
  // AudioOutputError with `what` when either fails.
  AlOutput(ALCdevice* device, const ALCint* attributes, const std::string& what, Log& log);
  ALCdevice* Device() const { return m_device; }

 private:
  struct ClipBuffer {
    std::shared_ptr<const AudioClip> clip;  // keeps the key alive
    unsigned buffer = 0;
  };

  Log& m_log;
  ALCdevice* m_device = nullptr;
  ALCcontext* m_context = nullptr;
  std::map<const AudioClip*, ClipBuffer> m_buffers;
};

// The default sound device of the system. What the sound libraries print while it opens goes
// to the debug log, not the terminal.
class DeviceOutput final : public AlOutput {
 public:
  explicit DeviceOutput(Log& log);
  void SetPaused(bool paused) override;
  void Advance(double) override {}
};

}  // namespace sb
