#pragma once
// Decoding a clip's file bytes with libsndfile; private to the audio library, so that only it
// sees libsndfile.
#include <cstdint>
#include <string>
#include <vector>

#include <sndfile.h>

namespace sb {

// Reads PCM from a sound file's bytes in memory, with a read position of its own. The bytes
// must outlive it.
class ClipDecoder {
 public:
  // Throws ResourceError naming `what` when the bytes are no sound libsndfile reads.
  ClipDecoder(const std::vector<char>& bytes, const std::string& what);
  ~ClipDecoder();
  ClipDecoder(const ClipDecoder&) = delete;
  ClipDecoder& operator=(const ClipDecoder&) = delete;

  const SF_INFO& Info() const { return m_info; }
  // Up to `frames` frames into `out`; the frames read, 0 at the end.
  int64_t Read(int16_t* out, int64_t frames);
  void Seek(int64_t frame);

 private:
  // Callbacks over the bytes for libsndfile; the decoder is their user pointer.
  static SF_VIRTUAL_IO MemoryIo();

  const std::vector<char>& m_bytes;
  sf_count_t m_position = 0;
  SF_INFO m_info{};
  SNDFILE* m_file = nullptr;
  std::vector<float> m_chunk;
};

}  // namespace sb
