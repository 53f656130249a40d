/*
 * Chooses the output that plays the mix, holds the master and group volumes, and drives the voices
 * once a frame. Voices are made by the output but owned by the caller; the system keeps bare
 * pointers to refill them and to reapply gains when a group changes. FrameStart measures the real
 * time since its last call, tops up the streams and lets the output advance by that much.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <stdexcept>

#include "platform/audio/al_output.h"
#include "platform/audio/audio_stream.h"
#include "platform/audio/audio_voice.h"
#include "platform/audio/loopback_output.h"
#include "platform/audio/silent_output.h"
#include "platform/core/log.h"
#include "platform/time/time.h"

namespace sb {

namespace {

[[noreturn]] void NoSuchGroup(std::string_view name) {
  throw std::invalid_argument("no output group \"" + std::string(name) + "\" (groups: Music, Sounds)");
}

}  // namespace

AudioSystem::AudioSystem(Log& log, const Time& time, AudioOutputKind kind)
    : m_log(log), m_time(time), m_kind(kind), m_lastRealTime(time.RealtimeSinceStartup()) {
  m_groups.emplace(kMusicGroup, OutputGroup{});
  m_groups.emplace(kSoundsGroup, OutputGroup{});
  if (kind == AudioOutputKind::Device) {
    try {
      m_output = std::make_unique<DeviceOutput>(m_log);
      return;
    } catch (const AudioOutputError& e) {
      m_log.Warning(std::string("no sound: ") + e.what() + "; the game runs silent");
      // A missing sound device is not fatal: changing m_kind makes the code below build the silent
      // output, and OutputKind() then reports what is really in use.
      m_kind = AudioOutputKind::Silent;
    }
  }
  if (m_kind == AudioOutputKind::Loopback) {
    auto loopback = std::make_unique<LoopbackOutput>(m_log);
    // Capturing needs the loopback type, so a bare pointer is kept before ownership moves to
    // m_output. It stays null for other outputs.
    m_loopback = loopback.get();
    m_output = std::move(loopback);
  } else {
    m_output = std::make_unique<SilentOutput>(m_log);
  }
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetPaused(bool paused) {
  m_paused = paused;
  ApplyOutputPause();
}

void AudioSystem::SetSuspended(bool suspended) {
  m_suspended = suspended;
  ApplyOutputPause();
}

// The two flags are kept apart so that ending a suspension does not undo a pause set by SetPaused,
// nor the reverse.
void AudioSystem::ApplyOutputPause() { m_output->SetPaused(m_paused || m_suspended); }

void AudioSystem::SetMasterVolume(float volume) {
  m_masterVolume = std::clamp(volume, 0.f, 1.f);
  m_output->SetMasterVolume(m_masterVolume);
}

const OutputGroup* AudioSystem::FindGroup(std::string_view name) const {
  auto it = m_groups.find(name);
  return it == m_groups.end() ? nullptr : &it->second;
}

const OutputGroup& AudioSystem::Group(std::string_view name) const {
  if (const OutputGroup* group = FindGroup(name)) return *group;
  NoSuchGroup(name);
}

// Unknown names throw instead of adding a group, so a misspelt name cannot pass unnoticed.
OutputGroup& AudioSystem::GroupToChange(std::string_view name) {
  auto it = m_groups.find(name);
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

// Voices without a group depend on no group's volume or mute, so they are passed over.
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
  std::unique_ptr<AudioVoice> voice = m_output->NewVoice(*this, owner);
  // The list does not own the voice, so Forget must take it out before it is destroyed, or the
  // next FrameStart would use a dangling pointer.
  if (voice) m_voices.push_back(voice.get());
  return voice;
}

void AudioSystem::Forget(AudioVoice* voice) { std::erase(m_voices, voice); }

// Streams are refilled before the loopback device renders, so its output is the same on every
// run; a long frame renders in steps that each leave the streams' queues some room.
void AudioSystem::FrameStart() {
  const double now = m_time.RealtimeSinceStartup();
  double left = now - m_lastRealTime;
  m_lastRealTime = now;
  // A frame of 0.6 s runs as steps of 0.25, 0.25 and about 0.1, with a refill before each. The
  // body runs at least once, so streams are refilled even when no time has passed.
  do {
    const double step = std::min(left, AudioStream::kBufferSeconds);
    for (AudioVoice* voice : m_voices) voice->Refill();
    m_output->Advance(step);
    left -= step;
  } while (left > 0);
}

}  // namespace sb
