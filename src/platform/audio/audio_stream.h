#pragma once
// A long clip played through a few small OpenAL buffers queued on one source and refilled as
// they play, so that the clip's PCM is never held whole. Looping wraps the decoder, so the
// loop is as seamless as a single buffer's.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_decoder.h"

namespace sb {

class AudioStream {
 public:
  static constexpr int kBuffers = 4;
  static constexpr double kBufferSeconds = 0.25;

  // Throws ResourceError when the clip's bytes cannot be decoded; OpenAL's context must be
  // current here and wherever the stream is used.
  explicit AudioStream(std::shared_ptr<const AudioClip> clip);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Stops `source` and queues the clip from `frame` on.
  void Start(unsigned source, int64_t frame, bool loop);
  // Stops `source` and takes the buffers off it.
  void Clear(unsigned source);
  // Takes the buffers that played off the queue and queues what follows in them.
  void Refill(unsigned source, bool loop);
  // The clip frame at `queueOffset` (AL_SAMPLE_OFFSET: counted from the queue's first buffer).
  int64_t FrameAt(int64_t queueOffset) const;
  // Where the decoder goes on: the frame after the last one queued.
  int64_t NextFrame() const { return m_next; }
  // Without looping, nothing of the clip is left to queue.
  bool Ended(bool loop) const { return !loop && (m_ended || m_next >= m_clip->frames); }
  // The queue runs across the clip's end into its start.
  bool QueueWraps() const;

 private:
  struct Piece {
    unsigned buffer = 0;
    int64_t start = 0;
    int64_t frames = 0;
  };
  bool QueueNext(unsigned source, unsigned buffer, bool loop);
  Piece& Queued(int i) { return m_queue[(m_head + i) % kBuffers]; }
  const Piece& Queued(int i) const { return m_queue[(m_head + i) % kBuffers]; }

  std::shared_ptr<const AudioClip> m_clip;
  ClipDecoder m_decoder;
  std::array<unsigned, kBuffers> m_buffers{};
  std::array<Piece, kBuffers> m_queue{};  // a ring: m_count pieces from m_head on
  int m_head = 0;
  int m_count = 0;
  std::vector<unsigned> m_free;
  std::vector<int16_t> m_pcm;  // one buffer's worth, reused
  int64_t m_next = 0;
  bool m_ended = false;
};

}  // namespace sb
