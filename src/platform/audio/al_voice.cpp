#include "platform/audio/al_voice.h"

#include <AL/al.h>

#include "platform/audio/al_output.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_stream.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace sb {

AlVoice::AlVoice(AudioSystem& system, AlOutput& output, unsigned source, std::string owner)
    : AudioVoice(system, std::move(owner)), m_output(output), m_source(source) {
  m_output.MakeCurrent();
  // A 2D game: every player sits on the listener, unpanned and unattenuated.
  alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(m_source, AL_ROLLOFF_FACTOR, 0);
}

AlVoice::~AlVoice() {
  m_output.MakeCurrent();
  alSourceStop(m_source);
  alSourcei(m_source, AL_BUFFER, 0);
  alDeleteSources(1, &m_source);
  m_stream.reset();
}

void AlVoice::SetClip(const std::shared_ptr<const AudioClip>& clip) {
  unsigned buffer = clip && !clip->Streamed() ? m_output.BufferFor(clip) : 0;
  m_output.MakeCurrent();
  alSourceStop(m_source);
  alSourcei(m_source, AL_BUFFER, static_cast<ALint>(buffer));
  m_stream.reset();
  m_streaming = false;
  m_streamStart = 0;
  if (clip && clip->Streamed()) {
    try {
      m_stream = std::make_unique<AudioStream>(clip);
    } catch (const ResourceError& e) {
      log().Line(Owner() + ": " + e.what() + "; it stays silent");
    }
  }
  SetLooping(m_loop);
}

void AlVoice::SetGain(float gain) {
  m_output.MakeCurrent();
  alSourcef(m_source, AL_GAIN, gain);
}

void AlVoice::SetPitch(float pitch) {
  m_output.MakeCurrent();
  alSourcef(m_source, AL_PITCH, pitch);
}

void AlVoice::SetLooping(bool loop) {
  m_output.MakeCurrent();
  NoteStreamEnd();
  const bool stopsLooping = m_loop && !loop;
  m_loop = loop;
  // A looping queue would replay its few buffers; the stream loops by wrapping its decoder.
  alSourcei(m_source, AL_LOOPING, loop && !m_stream ? AL_TRUE : AL_FALSE);
  // What is queued past the clip's end would still play: the current pass ends the stream.
  if (stopsLooping && m_stream && m_streaming && m_stream->QueueWraps()) Restart(SampleOffset(), State() == AL_PAUSED);
}

void AlVoice::Play() {
  m_output.MakeCurrent();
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

void AlVoice::Restart(int64_t frame, bool paused) {
  // OpenAL fades in a source started at an offset set beforehand: a stream started inside the
  // clip is queued a frame early and set one frame on, so it starts as softly as a short clip.
  const int64_t lead = frame > 0 ? 1 : 0;
  m_stream->Start(m_source, frame - lead, m_loop);
  if (lead > 0) alSourcei(m_source, AL_SAMPLE_OFFSET, static_cast<ALint>(lead));
  alSourcePlay(m_source);
  if (paused) alSourcePause(m_source);
}

void AlVoice::Stop() {
  m_output.MakeCurrent();
  if (m_stream) {
    m_stream->Clear(m_source);
    m_streaming = false;
    m_streamStart = 0;
    return;
  }
  alSourceStop(m_source);
}

void AlVoice::Pause() {
  m_output.MakeCurrent();
  if (State() == AL_PLAYING)
    alSourcePause(m_source);
  else if (Starved())
    Restart(m_stream->NextFrame(), true);
}

void AlVoice::Resume() {
  m_output.MakeCurrent();
  if (State() == AL_PAUSED) alSourcePlay(m_source);
}

bool AlVoice::IsPlaying() const { return State() == AL_PLAYING || Starved(); }

bool AlVoice::Starved() const {
  return m_stream && m_streaming && State() == AL_STOPPED && !m_stream->Ended(m_loop);
}

// A stream played to its end is over, as a short clip is: looping set afterwards does not
// make it a starved stream to restart.
void AlVoice::NoteStreamEnd() {
  if (m_stream && m_streaming && State() == AL_STOPPED && m_stream->Ended(m_loop)) m_streaming = false;
}

void AlVoice::Refill() {
  if (!m_stream || !m_streaming) return;
  m_output.MakeCurrent();
  NoteStreamEnd();
  if (!m_streaming) return;
  if (Starved())
    Restart(m_stream->NextFrame(), false);
  else
    m_stream->Refill(m_source, m_loop);
}

int AlVoice::State() const {
  m_output.MakeCurrent();
  ALint state = AL_INITIAL;
  alGetSourcei(m_source, AL_SOURCE_STATE, &state);
  return state;
}

int64_t AlVoice::SampleOffset() const {
  m_output.MakeCurrent();
  ALint offset = 0;
  alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
  if (!m_stream) return offset;
  const int state = State();
  if (Starved()) return m_stream->NextFrame();
  return state == AL_PLAYING || state == AL_PAUSED ? m_stream->FrameAt(offset) : 0;
}

void AlVoice::SetSampleOffset(int64_t sample) {
  m_output.MakeCurrent();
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
