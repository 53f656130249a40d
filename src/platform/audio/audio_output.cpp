#include "platform/audio/audio_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

namespace sb {

AudioOutput::AudioOutput(ALCdevice* device, const ALCint* attributes, const std::string& what)
    : m_device(device) {
  if (!m_device) throw AudioOutputError("cannot open " + what);
  m_context = alcCreateContext(m_device, attributes);
  if (!m_context) {
    ALCenum error = alcGetError(m_device);
    alcCloseDevice(m_device);
    throw AudioOutputError("cannot start " + what + ": " + alcGetString(nullptr, error));
  }
  MakeCurrent();
}

AudioOutput::~AudioOutput() {
  if (alcGetCurrentContext() == m_context) alcMakeContextCurrent(nullptr);
  alcDestroyContext(m_context);
  alcCloseDevice(m_device);
}

void AudioOutput::MakeCurrent() const {
  if (alcGetCurrentContext() != m_context) alcMakeContextCurrent(m_context);
}

DeviceOutput::DeviceOutput() : AudioOutput(alcOpenDevice(nullptr), nullptr, "the default sound device") {}

void DeviceOutput::SetPaused(bool paused) {
  if (paused)
    alcDevicePauseSOFT(Device());
  else
    alcDeviceResumeSOFT(Device());
}

}  // namespace sb
