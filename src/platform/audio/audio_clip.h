#pragma once
// A sound loaded by resource path ("GameSounds/Sounds/Star") from .ogg or .wav files: 16-bit
// PCM, interleaved, mono or stereo. A short clip is decoded whole; a long one (music) keeps its
// file bytes and is decoded piece by piece while it plays, so its PCM is never held whole.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sb {

struct AudioClip {
  // Clips longer than this stream.
  static constexpr double kStreamLongerThan = 10;

  std::string name;  // the file name without extension
  int sampleRate = 0;
  int channels = 0;
  int64_t frames = 0;
  std::vector<int16_t> samples;  // the whole PCM; empty when streamed
  std::vector<char> encoded;     // the file's bytes when streamed

  bool Streamed() const { return !encoded.empty(); }
  // Sample frames: one sample per channel at each instant.
  int64_t SampleCount() const { return frames; }
  double Length() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
};

// Throws ResourceError naming the file when it cannot be decoded or is not mono or stereo.
// Clips longer than `streamLongerThan` seconds stream.
std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& file,
                                               double streamLongerThan = AudioClip::kStreamLongerThan);

}  // namespace sb
