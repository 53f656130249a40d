/*
 * Holds what the sounds share: the output, one OpenAL buffer per clip, the output groups and a
 * list of the voices. When headless, or when the sound device does not open, a loopback output
 * takes the device's place, so there is always an output to call. Voices belong to whoever asked
 * for them; the list holds bare pointers, so Forget must be called before a voice goes. OpenAL
 * works on the current context, hence UseContext ahead of the calls here. FrameStart moves the
 * streams and the output on by the real time that passed.
 */
#include "platform/audio/audio_system.h"

#include <AL/al.h>

#include <algorithm>
#include <stdexcept>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_stream.h"
#include "platform/audio/audio_voice.h"
#include "platform/audio/loopback_output.h"
#include "platform/core/log.h"
#include "platform/time/time.h"

namespace sb {

namespace {

ALenum PcmFormat(const AudioClip& clip) { return clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

[[noreturn]] void NoSuchGroup(std::string_view name) {
  throw std::invalid_argument("no output group \"" + std::string(name) + "\" (groups: Music, Sounds)");
}

std::string AlErrorText(ALenum error) {
  const ALchar* text = alGetString(error);
  return text ? text : "OpenAL error " + std::to_string(error);
}

}  // namespace

AudioSystem::AudioSystem(Log& log, const Time& time, bool headless)
    : m_log(log), m_time(time), m_lastRealTime(time.RealtimeSinceStartup()) {
  m_groups.emplace(kMusicGroup, OutputGroup{});
  m_groups.emplace(kSoundsGroup, OutputGroup{});
  if (!headless) {
    try {
      m_output = std::make_unique<DeviceOutput>(m_log);
      // m_loopback stays null with a real device; StartCapture then throws and StopCapture does
      // nothing.
      return;
    } catch (const AudioOutputError& e) {
      m_log.Warning(std::string("no sound: ") + e.what() + "; the game runs silent");
    }
  }
  auto loopback = std::make_unique<LoopbackOutput>();
  m_loopback = loopback.get();
  m_output = std::move(loopback);
}

AudioSystem::~AudioSystem() {
  // The members are still alive in the destructor's body, so the context exists while the buffers
  // are deleted.
  UseContext();
  for (auto& [clip, entry] : m_buffers) alDeleteBuffers(1, &entry.buffer);
}

void AudioSystem::UseContext() const { m_output->MakeCurrent(); }

void AudioSystem::SetPaused(bool paused) {
  m_paused = paused;
  ApplyOutputPause();
}

void AudioSystem::SetSuspended(bool suspended) {
  m_suspended = suspended;
  ApplyOutputPause();
}

// Two separate reasons to pause: a game that was paused before the app went to the background
// stays paused when it returns.
void AudioSystem::ApplyOutputPause() { m_output->SetPaused(m_paused || m_suspended); }

void AudioSystem::SetMasterVolume(float volume) {
  m_masterVolume = std::clamp(volume, 0.f, 1.f);
  UseContext();
  // The listener's gain scales every source in the context, so no voice needs an update.
  alListenerf(AL_GAIN, m_masterVolume);
}

const OutputGroup* AudioSystem::FindGroup(std::string_view name) const {
  auto it = m_groups.find(name);
  return it == m_groups.end() ? nullptr : &it->second;
}

const OutputGroup& AudioSystem::Group(std::string_view name) const {
  if (const OutputGroup* group = FindGroup(name)) return *group;
  NoSuchGroup(name);
}

OutputGroup& AudioSystem::GroupToChange(std::string_view name) {
  auto it = m_groups.find(name);
  // Setting a group that does not exist throws instead of adding it, unlike the map's own
  // operator[].
  if (it == m_groups.end()) NoSuchGroup(name);
  return it->second;
}

void AudioSystem::SetGroupVolume(std::string_view name, float volume) {
  GroupToChange(name).volume = std::clamp(volume, 0.f, 1.f);
  ApplyGroupGains();
}

void AudioSystem::SetGroupMute(std::string_view name, bool mute) {
  GroupToChange(name).mute = mute;
  ApplyGroupGains();
}

// Voices without a group depend on the master volume alone and are skipped.
void AudioSystem::ApplyGroupGains() {
  for (AudioVoice* voice : m_voices)
    if (voice->m_group) voice->ApplyGain();
}

void AudioSystem::StartCapture(const std::filesystem::path& file) {
  if (!m_loopback) throw std::logic_error("audio: capturing " + file.string() + " needs the loopback device");
  m_loopback->StartCapture(file);
}

void AudioSystem::StopCapture() {
  if (m_loopback) m_loopback->StopCapture();
}

std::unique_ptr<AudioVoice> AudioSystem::NewVoice(const std::string& owner) {
  UseContext();
  // OpenAL keeps an error until it is read, so an old one is cleared here or it would be blamed on
  // the call below.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (ALenum error = alGetError(); error != AL_NO_ERROR) {
    m_log.Line(owner + ": no sound player left (" + AlErrorText(error) + "); it stays silent");
    return nullptr;
  }
  auto voice = std::make_unique<AudioVoice>(*this, source, owner);
  // From here on group changes and the refill in FrameStart reach the voice.
  m_voices.push_back(voice.get());
  return voice;
}

void AudioSystem::Forget(AudioVoice* voice) { std::erase(m_voices, voice); }

// The first use of a clip uploads it and later ones share the buffer. The key is the clip's
// address, so two clip objects loaded from one file get a buffer each. A failed upload returns 0,
// OpenAL's name for no buffer, and is not remembered, so the next call tries again.
unsigned AudioSystem::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = m_buffers.find(clip.get()); it != m_buffers.end()) return it->second.buffer;
  UseContext();
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, PcmFormat(*clip), clip->samples.data(),
               static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
  if (ALenum error = alGetError(); error != AL_NO_ERROR) {
    m_log.Line("audio: cannot load the clip \"" + clip->name + "\" into OpenAL (" + AlErrorText(error) + ")");
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  m_buffers.emplace(clip.get(), ClipBuffer{clip, buffer});
  return buffer;
}

// Streams are refilled before the loopback device renders, so headless output is the same on
// every run; a long frame renders in steps that each leave the streams' queues some room.
void AudioSystem::FrameStart() {
  const double now = m_time.RealtimeSinceStartup();
  double left = now - m_lastRealTime;
  m_lastRealTime = now;
  // Runs at least once, so streams are refilled even when no time has passed. A frame of 0.6
  // seconds takes steps of 0.25, 0.25 and 0.1, with a refill before each.
  do {
    const double step = std::min(left, AudioStream::kBufferSeconds);
    for (AudioVoice* voice : m_voices) voice->Refill();
    m_output->Advance(step);
    left -= step;
  } while (left > 0);
}

}  // namespace sb
