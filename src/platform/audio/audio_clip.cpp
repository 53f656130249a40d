/*
 * Decodes sound files to 16-bit PCM with libsndfile, which reads them from memory through
 * callbacks. LoadAudioClip reads the whole file, opens a decoder on the bytes and, by the clip's
 * length, keeps either the decoded samples or the bytes themselves. Each ClipDecoder has its own
 * position in bytes it does not own, so several can read the same clip at once. Samples arrive as
 * float in chunks and are converted on the way out.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/resources/resources.h"

namespace sb {

namespace {

constexpr sf_count_t kChunkFrames = 4096;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& message) {
  throw ResourceError(file.string() + ": " + message);
}

// libsndfile normalises float for every format; reading float files as 16-bit would either
// truncate them or scale them by their own peak.
void ToPcm16(const float* in, size_t count, int16_t* out) {
  // Full scale is 32768, one more than 16 bits hold: 0.5 gives 16384, -1.0 gives -32768, and 1.0
  // is clamped to 32767.
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(std::clamp(std::lround(in[i] * 32768.f), -32768L, 32767L));
}

std::vector<char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, "cannot read the file");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<int16_t> DecodeWhole(ClipDecoder& decoder) {
  const SF_INFO& info = decoder.Info();
  std::vector<int16_t> samples(static_cast<size_t>(info.frames) * info.channels);
  // The header may promise more frames than can be decoded, so the vector shrinks to what was
  // read.
  samples.resize(static_cast<size_t>(decoder.Read(samples.data(), info.frames)) * info.channels);
  return samples;
}

}  // namespace

std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& file, double streamLongerThan) {
  std::vector<char> bytes = ReadBytes(file);
  auto clip = std::make_shared<AudioClip>();
  {
    // The decoder refers to `bytes`, so this block ends its life before they are moved into the
    // clip.
    ClipDecoder decoder(bytes, file.string());
    const SF_INFO& info = decoder.Info();
    if (info.channels != 1 && info.channels != 2)
      Fail(file, "a sound must be mono or stereo, this one has " + std::to_string(info.channels) + " channels");
    if (info.frames <= 0 || info.samplerate <= 0) Fail(file, "the sound holds no samples");
    clip->name = file.stem().string();
    clip->sampleRate = info.samplerate;
    clip->channels = info.channels;
    clip->frames = info.frames;
    // A clip of exactly the limit is decoded whole: with 10 seconds at 44100 Hz, 441000 frames are
    // and 441001 stream.
    if (static_cast<double>(info.frames) / info.samplerate <= streamLongerThan) {
      clip->samples = DecodeWhole(decoder);
      if (clip->samples.empty()) Fail(file, "cannot read the samples");
      clip->frames = static_cast<int64_t>(clip->samples.size()) / clip->channels;
      return clip;
    }
  }
  clip->encoded = std::move(bytes);
  return clip;
}

SF_VIRTUAL_IO ClipDecoder::MemoryIo() {
  static constexpr auto at = [](void* user) -> ClipDecoder& { return *static_cast<ClipDecoder*>(user); };
  static constexpr auto size = [](const ClipDecoder& d) { return static_cast<sf_count_t>(d.m_bytes.size()); };
  SF_VIRTUAL_IO io{};
  io.get_filelen = [](void* user) -> sf_count_t { return size(at(user)); };
  io.seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
    ClipDecoder& d = at(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? d.m_position : size(d);
    // Seeking past either end stops there: in 100 bytes, SEEK_END with +10 gives 100.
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
  // The callbacks already run during this call and reach the bytes through `this`, which is why a
  // decoder cannot be copied.
  m_file = sf_open_virtual(&io, SFM_READ, &m_info, this);
  if (!m_file) throw ResourceError(what + ": cannot decode the sound: " + sf_strerror(nullptr));
  m_chunk.resize(static_cast<size_t>(kChunkFrames) * std::max(m_info.channels, 1));
}

// m_file is not null here, since a constructor that throws leaves no object to destroy.
ClipDecoder::~ClipDecoder() { sf_close(m_file); }

// Goes through m_chunk, so a large request takes several rounds: 10000 frames are read as 4096,
// 4096 and 1808. Only a round that yields nothing ends it early.
int64_t ClipDecoder::Read(int16_t* out, int64_t frames) {
  const int channels = m_info.channels;
  int64_t done = 0;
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
