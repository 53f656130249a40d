/*
 * Owns an OpenAL device and context, makes voices on them and keeps one shared buffer per short
 * clip. OpenAL calls act on whichever context is current, so methods that touch sources, buffers
 * or the listener make this one current first. A failed device or context throws, while a failed
 * source or buffer is only logged and leaves its player silent.
 */
#include "platform/audio/al_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include "platform/audio/al_voice.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/stderr_capture.h"
#include "platform/core/log.h"

namespace sb {

namespace {
std::string AlErrorText(ALenum error) {
  const ALchar* text = alGetString(error);
  return text ? text : "OpenAL error " + std::to_string(error);
}
}  // namespace

AlOutput::AlOutput(ALCdevice* device, const ALCint* attributes, const std::string& what, Log& log)
    : m_log(log), m_device(device) {
  if (!m_device) throw AudioOutputError("cannot open " + what);
  m_context = alcCreateContext(m_device, attributes);
  if (!m_context) {
    // The error is read while the device is still open. Closing it by hand is needed because a
    // throwing constructor never runs the destructor.
    ALCenum error = alcGetError(m_device);
    alcCloseDevice(m_device);
    throw AudioOutputError("cannot start " + what + ": " + alcGetString(nullptr, error));
  }
  MakeCurrent();
}

AlOutput::~AlOutput() {
  // Voices must be gone by now: they use this output when destroyed, and OpenAL refuses to delete
  // a buffer still attached to a source. The context is released before it is destroyed, and the
  // device closes last.
  MakeCurrent();
  for (auto& [clip, entry] : m_buffers) alDeleteBuffers(1, &entry.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(m_context);
  alcCloseDevice(m_device);
}

void AlOutput::MakeCurrent() const {
  if (alcGetCurrentContext() != m_context) alcMakeContextCurrent(m_context);
}

void AlOutput::SetMasterVolume(float volume) {
  MakeCurrent();
  alListenerf(AL_GAIN, volume);
}

std::unique_ptr<AudioVoice> AlOutput::NewVoice(AudioSystem& system, const std::string& owner) {
  MakeCurrent();
  // OpenAL keeps an error until it is read, so an old one is cleared lest it be blamed on the next
  // call.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (ALenum error = alGetError(); error != AL_NO_ERROR) {
    m_log.Line(owner + ": no sound player left (" + AlErrorText(error) + "); it stays silent");
    return nullptr;
  }
  return std::make_unique<AlVoice>(system, *this, source, owner);
}

unsigned AlOutput::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = m_buffers.find(clip.get()); it != m_buffers.end()) return it->second.buffer;
  MakeCurrent();
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // The size is in bytes over both channels: 1000 stereo frames are 2000 samples, 4000 bytes.
  alBufferData(buffer, format, clip->samples.data(), static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)),
               clip->sampleRate);
  if (ALenum error = alGetError(); error != AL_NO_ERROR) {
    m_log.Line("audio: cannot load the clip \"" + clip->name + "\" into OpenAL (" + AlErrorText(error) + ")");
    alDeleteBuffers(1, &buffer);
    // Failures are not stored, so the next call for this clip tries again.
    return 0;
  }
  m_buffers.emplace(clip.get(), ClipBuffer{clip, buffer});
  return buffer;
}

namespace {
ALCdevice* OpenDefaultDevice(Log& log) {
  StderrCapture capture;
  ALCdevice* device = alcOpenDevice(nullptr);
  for (const std::string& line : capture.Finish()) log.Line("audio library: " + line);
  return device;
}
}  // namespace

DeviceOutput::DeviceOutput(Log& log) : AlOutput(OpenDefaultDevice(log), nullptr, "the default sound device", log) {}

void DeviceOutput::SetPaused(bool paused) {
  if (paused)
    alcDevicePauseSOFT(Device());
  else
    alcDeviceResumeSOFT(Device());
}

}  // namespace sb
