#include "platform/audio/audio_voice.h"

#include <AL/al.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"

namespace sb {

AudioVoice::AudioVoice(AudioSystem& system, unsigned source, std::string owner)
    : m_system(system), m_source(source), m_owner(std::move(owner)) {
  m_system.UseContext();
  // A 2D game: every player sits on the listener, unpanned and unattenuated.
  alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(m_source, AL_ROLLOFF_FACTOR, 0);
}

AudioVoice::~AudioVoice() {
  m_system.UseContext();
  alSourceStop(m_source);
  alSourcei(m_source, AL_BUFFER, 0);
  alDeleteSources(1, &m_source);
  m_system.Forget(this);
}

void AudioVoice::SetClip(const std::shared_ptr<const AudioClip>& clip) {
  unsigned buffer = clip ? m_system.BufferFor(clip) : 0;
  m_system.UseContext();
  alSourceStop(m_source);
  alSourcei(m_source, AL_BUFFER, static_cast<ALint>(buffer));
}

void AudioVoice::SetVolume(float volume) {
  m_volume = volume;
  ApplyGain();
}

void AudioVoice::SetGroup(std::string_view name) {
  m_group = nullptr;
  if (!name.empty()) {
    m_group = m_system.FindGroup(name);
    if (!m_group) m_system.m_log.Line(m_owner + ": no output group \"" + std::string(name) + "\"; playing ungrouped");
  }
  ApplyGain();
}

void AudioVoice::ApplyGain() {
  m_system.UseContext();
  alSourcef(m_source, AL_GAIN, m_volume * (m_group ? m_group->Gain() : 1.f));
}

void AudioVoice::SetPitch(float pitch) {
  m_system.UseContext();
  alSourcef(m_source, AL_PITCH, pitch);
}

void AudioVoice::SetLooping(bool loop) {
  m_system.UseContext();
  alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::Play() {
  m_system.UseContext();
  // A paused source would resume; stopping first restarts it. A stopped source keeps an
  // offset set meanwhile and starts there.
  if (State() == AL_PAUSED) alSourceStop(m_source);
  alSourcePlay(m_source);
}

void AudioVoice::Stop() {
  m_system.UseContext();
  alSourceStop(m_source);
}

void AudioVoice::Pause() {
  m_system.UseContext();
  if (State() == AL_PLAYING) alSourcePause(m_source);
}

void AudioVoice::Resume() {
  m_system.UseContext();
  if (State() == AL_PAUSED) alSourcePlay(m_source);
}

bool AudioVoice::IsPlaying() const { return State() == AL_PLAYING; }

int AudioVoice::State() const {
  m_system.UseContext();
  ALint state = AL_INITIAL;
  alGetSourcei(m_source, AL_SOURCE_STATE, &state);
  return state;
}

int64_t AudioVoice::SampleOffset() const {
  m_system.UseContext();
  ALint offset = 0;
  alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
  return offset;
}

void AudioVoice::SetSampleOffset(int64_t sample) {
  m_system.UseContext();
  alSourcei(m_source, AL_SAMPLE_OFFSET, static_cast<ALint>(sample));
}

}  // namespace sb
