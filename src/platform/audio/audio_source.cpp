/*
 * Keeps a player's settings in its own fields and forwards them to a voice from the audio system.
 * The voice exists only from Awake on, so earlier setter calls just store values, which Awake then
 * applies. With no voice the component still holds its settings, but playback calls do nothing and
 * it reports itself as not playing at position 0.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_voice.h"

namespace sb {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Fields(FieldList<AudioSource>& f) {
  f("clip", &AudioSource::m_clip)("volume", &AudioSource::m_volume)("pitch", &AudioSource::m_pitch)(
      "loop", &AudioSource::m_loop)("mute", &AudioSource::m_mute)("playOnAwake", &AudioSource::m_playOnAwake)(
      "outputGroup", &AudioSource::m_outputGroup);
}

void AudioSource::Awake() {
  m_voice = engine().Get<AudioSystem>().NewVoice(gameObject().Path());
  if (!m_voice) return;
  // Authored values were written straight into the fields; clamp them as the setters do.
  SetVolume(m_volume);
  // Setting a value to itself looks idle, but it hands the stored field to the new voice.
  SetPitch(m_pitch);
  SetLoop(m_loop);
  SetOutputGroup(m_outputGroup);
  SetClip(m_clip);
}

// Play is skipped without a clip; Awake has to come first, as it makes the voice.
void AudioSource::OnEnable() {
  if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  m_clip = std::move(clip);
  if (m_voice) m_voice->SetClip(m_clip);
}

void AudioSource::SetVolume(float volume) {
  m_volume = std::clamp(volume, 0.f, 1.f);
  ApplyGain();
}

void AudioSource::SetMute(bool mute) {
  m_mute = mute;
  ApplyGain();
}

// Mute sends gain 0 and leaves m_volume alone, so unmuting brings back the volume, including one
// set while muted.
void AudioSource::ApplyGain() {
  if (m_voice) m_voice->SetVolume(m_mute ? 0.f : m_volume);
}

void AudioSource::SetPitch(float pitch) {
  m_pitch = std::max(pitch, 0.f);
  if (m_voice) m_voice->SetPitch(m_pitch);
}

void AudioSource::SetLoop(bool loop) {
  m_loop = loop;
  if (m_voice) m_voice->SetLooping(loop);
}

void AudioSource::SetOutputGroup(std::string group) {
  m_outputGroup = std::move(group);
  if (m_voice) m_voice->SetGroup(m_outputGroup);
}

void AudioSource::Play() {
  if (m_voice && m_clip && IsActiveAndEnabled()) m_voice->Play();
}

void AudioSource::Stop() {
  if (m_voice) m_voice->Stop();
}

void AudioSource::Pause() {
  if (m_voice) m_voice->Pause();
}

void AudioSource::UnPause() {
  if (m_voice && IsActiveAndEnabled()) m_voice->Resume();
}

bool AudioSource::isPlaying() const { return m_voice && m_voice->IsPlaying(); }

int64_t AudioSource::timeSamples() const { return m_voice ? m_voice->SampleOffset() : 0; }

void AudioSource::SetTimeSamples(int64_t sample) {
  // The last frame is the highest position: in a clip of 1000 frames, 1000 becomes 999 and -5
  // becomes 0.
  if (m_voice && m_clip) m_voice->SetSampleOffset(std::clamp<int64_t>(sample, 0, m_clip->SampleCount() - 1));
}

float AudioSource::time() const {
  return m_clip ? static_cast<float>(timeSamples()) / static_cast<float>(m_clip->sampleRate) : 0.f;
}

void AudioSource::SetTime(float seconds) {
  // The fraction of a frame is cut off: 0.5 s at 44100 Hz is frame 22050. Times outside the clip
  // are clamped by SetTimeSamples.
  if (m_clip) SetTimeSamples(static_cast<int64_t>(seconds * static_cast<float>(m_clip->sampleRate)));
}

}  // namespace sb
