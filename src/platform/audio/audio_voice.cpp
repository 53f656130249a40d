#include "platform/audio/audio_voice.h"

#include <AL/al.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_stream.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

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
  m_stream.reset();
  m_system.Forget(this);
}

void AudioVoice::SetClip(const std::shared_ptr<const AudioClip>& clip) {
  unsigned buffer = clip && !clip->Streamed() ? m_system.BufferFor(clip) : 0;
  m_system.UseContext();
  alSourceStop(m_source);
  alSourcei(m_source, AL_BUFFER, static_cast<ALint>(buffer));
  m_stream.reset();
  m_streaming = false;
  m_streamStart = 0;
  if (clip && clip->Streamed()) {
    try {
      m_stream = std::make_unique<AudioStream>(clip);
    } catch (const ResourceError& e) {
      m_system.m_log.Line(m_owner + ": " + e.what() + "; it stays silent");
    }
  }
  SetLooping(m_loop);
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
  const bool stopsLooping = m_loop && !loop;
  m_loop = loop;
  // A looping queue would replay its few buffers; the stream loops by wrapping its decoder.
  alSourcei(m_source, AL_LOOPING, loop && !m_stream ? AL_TRUE : AL_FALSE);
  // What is queued past the clip's end would still play: the current pass ends the stream.
  if (stopsLooping && m_stream && m_streaming && m_stream->QueueWraps()) Restart(SampleOffset(), State() == AL_PAUSED);
}

void AudioVoice::Play() {
  m_system.UseContext();
  if (m_stream) {
    Restart(m_streamStart, false);
    m_streamStart = 0;
    m_streaming = true;
    return;
  }
  // A paused source would resume; stopping first restarts it. A stopped source keeps an
  // offset set meanwhile and starts there.
  if (State() == AL_PAUSED) alSourceStop(m_source);
  alSourcePlay(m_source);
}

void AudioVoice::Restart(int64_t frame, bool paused) {
  // OpenAL fades in a source started at an offset set beforehand: a stream started inside the
  // clip is queued a frame early and set one frame on, so it starts as softly as a short clip.
  const int64_t lead = frame > 0 ? 1 : 0;
  m_stream->Start(m_source, frame - lead, m_loop);
  if (lead > 0) alSourcei(m_source, AL_SAMPLE_OFFSET, static_cast<ALint>(lead));
  alSourcePlay(m_source);
  if (paused) alSourcePause(m_source);
}

void AudioVoice::Stop() {
  m_system.UseContext();
  if (m_stream) {
    m_stream->Clear(m_source);
    m_streaming = false;
    m_streamStart = 0;
    return;
  }
  alSourceStop(m_source);
}

void AudioVoice::Pause() {
  m_system.UseContext();
  if (State() == AL_PLAYING)
    alSourcePause(m_source);
  else if (Starved())
    Restart(m_stream->NextFrame(), true);
}

void AudioVoice::Resume() {
  m_system.UseContext();
  if (State() == AL_PAUSED) alSourcePlay(m_source);
}

bool AudioVoice::IsPlaying() const { return State() == AL_PLAYING || Starved(); }

bool AudioVoice::Starved() const {
  return m_stream && m_streaming && State() == AL_STOPPED && !m_stream->Ended(m_loop);
}

void AudioVoice::Refill() {
  if (!m_stream || !m_streaming) return;
  m_system.UseContext();
  if (Starved())
    Restart(m_stream->NextFrame(), false);
  else
    m_stream->Refill(m_source, m_loop);
}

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
  if (!m_stream) return offset;
  const int state = State();
  if (Starved()) return m_stream->NextFrame();
  return state == AL_PLAYING || state == AL_PAUSED ? m_stream->FrameAt(offset) : 0;
}

void AudioVoice::SetSampleOffset(int64_t sample) {
  m_system.UseContext();
  if (!m_stream) {
    alSourcei(m_source, AL_SAMPLE_OFFSET, static_cast<ALint>(sample));
    return;
  }
  const int state = State();
  if (state == AL_PLAYING || state == AL_PAUSED || Starved())
    Restart(sample, state == AL_PAUSED);
  else
    m_streamStart = sample;
}

}  // namespace sb
