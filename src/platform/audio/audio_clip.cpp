/*
 * Reads a whole sound file into memory, checks its header, then either decodes it to PCM or keeps
 * the encoded bytes for streaming. Failures throw an error that starts with the file's path.
 */
#include "platform/audio/audio_clip.h"

#include <fstream>
#include <iterator>

#include "platform/audio/clip_decoder.h"
#include "platform/resources/resources.h"

namespace sb {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& message) {
  throw ResourceError(file.string() + ": " + message);
}

std::vector<char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, "cannot read the file");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<int16_t> DecodeWhole(ClipDecoder& decoder) {
  const SF_INFO& info = decoder.Info();
  std::vector<int16_t> samples(static_cast<size_t>(info.frames) * info.channels);
  // The header's frame count is only a claim; the vector shrinks to what was really read.
  samples.resize(static_cast<size_t>(decoder.Read(samples.data(), info.frames)) * info.channels);
  return samples;
}

}  // namespace

std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& file, double streamLongerThan) {
  std::vector<char> bytes = ReadBytes(file);
  auto clip = std::make_shared<AudioClip>();
  {
    ClipDecoder decoder(bytes, file.string());
    const SF_INFO& info = decoder.Info();
    if (info.channels != 1 && info.channels != 2)
      Fail(file, "a sound must be mono or stereo, this one has " + std::to_string(info.channels) + " channels");
    if (info.frames <= 0 || info.samplerate <= 0) Fail(file, "the sound holds no samples");
    clip->name = file.stem().string();
    clip->sampleRate = info.samplerate;
    clip->channels = info.channels;
    clip->frames = info.frames;
    // At a limit of 10, 441000 frames at 44100 Hz last exactly 10 seconds and are decoded; one
    // frame more streams. A limit of 0 streams every sound, as empty ones were refused above.
    if (static_cast<double>(info.frames) / info.samplerate <= streamLongerThan) {
      clip->samples = DecodeWhole(decoder);
      if (clip->samples.empty()) Fail(file, "cannot read the samples");
      // Recounted from the PCM, so length and seeking match a file that ended early.
      clip->frames = static_cast<int64_t>(clip->samples.size()) / clip->channels;
      return clip;
    }
  }
  clip->encoded = std::move(bytes);
  return clip;
}

}  // namespace sb
