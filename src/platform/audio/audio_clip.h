#pragma once
// A decoded sound: 16-bit PCM, interleaved, mono or stereo. Loaded by resource path
// ("GameSounds/Sounds/Star") from .ogg or .wav files.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sb {

struct AudioClip {
  std::string name;  // the file name without extension
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;

  // Sample frames: one sample per channel at each instant.
  int64_t SampleCount() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
  double Length() const { return sampleRate > 0 ? static_cast<double>(SampleCount()) / sampleRate : 0; }
};

// Throws ResourceError naming the file when it cannot be decoded or is not mono or stereo.
std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& file);

}  // namespace sb
