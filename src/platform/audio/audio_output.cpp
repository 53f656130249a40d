/*
 * Ties an OpenAL device and its context to the life of one object. The base class takes over the
 * device handle even when it is null, so that failures are reported in one place; DeviceOutput
 * adds the default device and pausing.
 */
#include "platform/audio/audio_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include "platform/audio/stderr_capture.h"

namespace sb {

AudioOutput::AudioOutput(ALCdevice* device, const ALCint* attributes, const std::string& what)
    : m_device(device) {
  if (!m_device) throw AudioOutputError("cannot open " + what);
  m_context = alcCreateContext(m_device, attributes);
  if (!m_context) {
    // The destructor does not run when the constructor throws, so the device is closed here, after
    // its error was read.
    ALCenum error = alcGetError(m_device);
    alcCloseDevice(m_device);
    throw AudioOutputError("cannot start " + what + ": " + alcGetString(nullptr, error));
  }
  MakeCurrent();
}

AudioOutput::~AudioOutput() {
  // A context must not be current while it is destroyed.
  if (alcGetCurrentContext() == m_context) alcMakeContextCurrent(nullptr);
  alcDestroyContext(m_context);
  alcCloseDevice(m_device);
}

void AudioOutput::MakeCurrent() const {
  if (alcGetCurrentContext() != m_context) alcMakeContextCurrent(m_context);
}

namespace {
ALCdevice* OpenDefaultDevice(Log& log) {
  StderrCapture capture;
  ALCdevice* device = alcOpenDevice(nullptr);
  for (const std::string& line : capture.Finish()) log.Line("audio library: " + line);
  return device;
}
}  // namespace

DeviceOutput::DeviceOutput(Log& log) : AudioOutput(OpenDefaultDevice(log), nullptr, "the default sound device") {}

// Halts the whole device, so the sources keep their states and positions.
void DeviceOutput::SetPaused(bool paused) {
  if (paused)
    alcDevicePauseSOFT(Device());
  else
    alcDeviceResumeSOFT(Device());
}

}  // namespace sb
