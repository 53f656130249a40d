#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "platform/resources/resources.h"

namespace sb {

namespace {

struct SndFileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& message) {
  throw ResourceError(file.string() + ": " + message);
}

// Read as float, which libsndfile normalises for every format; reading float files as
// 16-bit would either truncate them or scale them by their own peak.
void ReadAsPcm16(SNDFILE* in, const SF_INFO& info, std::vector<int16_t>& out) {
  constexpr sf_count_t kChunkFrames = 4096;
  std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * info.channels);
  out.clear();
  out.reserve(static_cast<size_t>(info.frames) * info.channels);
  sf_count_t read = 0;
  while ((read = sf_readf_float(in, chunk.data(), kChunkFrames)) > 0) {
    for (size_t i = 0; i < static_cast<size_t>(read) * info.channels; ++i)
      out.push_back(static_cast<int16_t>(std::clamp(std::lround(chunk[i] * 32768.f), -32768L, 32767L)));
  }
}

}  // namespace

std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& file) {
  SF_INFO info{};
  SndFilePtr in(sf_open(file.c_str(), SFM_READ, &info));
  if (!in) Fail(file, std::string("cannot decode the sound: ") + sf_strerror(nullptr));
  if (info.channels != 1 && info.channels != 2)
    Fail(file, "a sound must be mono or stereo, this one has " + std::to_string(info.channels) + " channels");
  if (info.frames <= 0) Fail(file, "the sound holds no samples");

  auto clip = std::make_shared<AudioClip>();
  clip->name = file.stem().string();
  clip->sampleRate = info.samplerate;
  clip->channels = info.channels;
  ReadAsPcm16(in.get(), info, clip->samples);
  if (clip->samples.empty()) Fail(file, std::string("cannot read the samples: ") + sf_strerror(in.get()));
  return clip;
}

}  // namespace sb
