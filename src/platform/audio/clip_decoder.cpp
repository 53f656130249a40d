/*
 * Decodes a sound file held in memory to 16-bit PCM. libsndfile pulls the bytes through the
 * MemoryIo callbacks, which move m_position; Read then takes floats from it in chunks and converts
 * them. Positions here are bytes in the callbacks but sample frames in Read and Seek.
 */
#include "platform/audio/clip_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/resources/resources.h"

namespace sb {

namespace {

constexpr sf_count_t kChunkFrames = 4096;

// libsndfile normalises float for every format; reading float files as 16-bit would either
// truncate them or scale them by their own peak.
void ToPcm16(const float* in, size_t count, int16_t* out) {
  // Full scale is lopsided: -1.0 gives -32768, which fits, but 1.0 gives 32768 and is clamped to
  // 32767 instead of wrapping to a negative sample.
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(std::clamp(std::lround(in[i] * 32768.f), -32768L, 32767L));
}

}  // namespace

SF_VIRTUAL_IO ClipDecoder::MemoryIo() {
  static constexpr auto at = [](void* user) -> ClipDecoder& { return *static_cast<ClipDecoder*>(user); };
  static constexpr auto size = [](const ClipDecoder& d) { return static_cast<sf_count_t>(d.m_bytes.size()); };
  SF_VIRTUAL_IO io{};
  io.get_filelen = [](void* user) -> sf_count_t { return size(at(user)); };
  io.seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
    ClipDecoder& d = at(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? d.m_position : size(d);
    // Kept within the bytes, so that the count left in the read callback is never negative.
    d.m_position = std::clamp<sf_count_t>(base + offset, 0, size(d));
    return d.m_position;
  };
  io.read = [](void* out, sf_count_t count, void* user) -> sf_count_t {
    ClipDecoder& d = at(user);
    count = std::clamp<sf_count_t>(count, 0, size(d) - d.m_position);
    std::memcpy(out, d.m_bytes.data() + d.m_position, static_cast<size_t>(count));
    d.m_position += count;
    return count;
  };
  io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
  io.tell = [](void* user) -> sf_count_t { return at(user).m_position; };
  return io;
}

ClipDecoder::ClipDecoder(const std::vector<char>& bytes, const std::string& what) : m_bytes(bytes) {
  SF_VIRTUAL_IO io = MemoryIo();
  m_file = sf_open_virtual(&io, SFM_READ, &m_info, this);
  // No handle exists after a failed open; a null one makes sf_strerror report that open's error.
  if (!m_file) throw ResourceError(what + ": cannot decode the sound: " + sf_strerror(nullptr));
  m_chunk.resize(static_cast<size_t>(kChunkFrames) * std::max(m_info.channels, 1));
}

ClipDecoder::~ClipDecoder() { sf_close(m_file); }

int64_t ClipDecoder::Read(int16_t* out, int64_t frames) {
  const int channels = m_info.channels;
  int64_t done = 0;
  // A request for 10000 frames is read as 4096, 4096 and 1808; a shorter file ends the loop early
  // and the caller gets the smaller count.
  while (done < frames) {
    const sf_count_t read = sf_readf_float(m_file, m_chunk.data(), std::min<sf_count_t>(frames - done, kChunkFrames));
    if (read <= 0) break;
    ToPcm16(m_chunk.data(), static_cast<size_t>(read) * channels, out + done * channels);
    done += read;
  }
  return done;
}

void ClipDecoder::Seek(int64_t frame) { sf_seek(m_file, frame, SEEK_SET); }

}  // namespace sb
