/*
 * Feeds a long clip to one OpenAL source through a few reused buffers. Start empties the source
 * and fills its queue; Refill must then be called before the queue runs dry, which at normal pitch
 * takes about a second for four full buffers. Between calls each buffer is either in m_free or in
 * the ring, whose pieces record the clip frames they hold.
 */
#include "platform/audio/audio_stream.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace sb {

AudioStream::AudioStream(std::shared_ptr<const AudioClip> clip)
    : m_clip(std::move(clip)), m_decoder(m_clip->encoded, "audio clip \"" + m_clip->name + "\"") {
  alGenBuffers(kBuffers, m_buffers.data());
  m_free.assign(m_buffers.begin(), m_buffers.end());
  const auto pieceFrames = static_cast<size_t>(std::lround(kBufferSeconds * m_clip->sampleRate));
  // At 44100 Hz in stereo a piece is 11025 frames, or 22050 samples.
  m_pcm.resize(pieceFrames * m_clip->channels);
}

AudioStream::~AudioStream() { alDeleteBuffers(kBuffers, m_buffers.data()); }

void AudioStream::Clear(unsigned source) {
  alSourceStop(source);
  // Setting buffer 0 empties the whole queue, which OpenAL allows only on a stopped source.
  alSourcei(source, AL_BUFFER, 0);
  m_free.assign(m_buffers.begin(), m_buffers.end());
  m_head = m_count = 0;
}

void AudioStream::Start(unsigned source, int64_t frame, bool loop) {
  Clear(source);
  m_next = std::clamp<int64_t>(frame, 0, m_clip->frames);
  m_decoder.Seek(m_next);
  m_ended = false;
  Refill(source, loop);
}

void AudioStream::Refill(unsigned source, bool loop) {
  ALint processed = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && m_count > 0; --processed) {
    ALuint buffer = 0;
    // OpenAL hands back the oldest buffer first, in step with m_head.
    alSourceUnqueueBuffers(source, 1, &buffer);
    m_free.push_back(buffer);
    m_head = (m_head + 1) % kBuffers;
    --m_count;
  }
  while (!m_free.empty() && QueueNext(source, m_free.back(), loop)) m_free.pop_back();
}

bool AudioStream::QueueNext(unsigned source, unsigned buffer, bool loop) {
  // An ended stream goes on once looping is switched on.
  if (m_ended && !loop) return false;
  const int channels = m_clip->channels;
  const int64_t room = static_cast<int64_t>(m_pcm.size()) / channels;
  int64_t frames = m_next < m_clip->frames ? m_decoder.Read(m_pcm.data(), std::min(room, m_clip->frames - m_next)) : 0;
  // Nothing more to read, so start over. A clip that yields nothing even from frame 0 is not tried
  // again.
  if (frames == 0 && loop && m_next > 0) {
    m_next = 0;
    m_decoder.Seek(0);
    frames = m_decoder.Read(m_pcm.data(), std::min(room, m_clip->frames));
  }
  m_ended = frames == 0;
  if (m_ended) return false;
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, m_pcm.data(),
               static_cast<ALsizei>(frames * channels * static_cast<int64_t>(sizeof(int16_t))), m_clip->sampleRate);
  alSourceQueueBuffers(source, 1, &buffer);
  Queued(m_count++) = Piece{buffer, m_next, frames};
  m_next += frames;
  return true;
}

// Walks the pieces: with 6000 frames queued from the clip's end and the next piece starting at 0,
// offset 7000 is clip frame 1000. An offset past the queue gives the next frame to decode.
int64_t AudioStream::FrameAt(int64_t queueOffset) const {
  for (int i = 0; i < m_count; ++i) {
    const Piece& piece = Queued(i);
    if (queueOffset < piece.frames) return piece.start + queueOffset;
    queueOffset -= piece.frames;
  }
  return m_next;
}

bool AudioStream::QueueWraps() const {
  for (int i = 1; i < m_count; ++i)
    if (Queued(i).start < Queued(i - 1).start) return true;
  return false;
}

}  // namespace sb
