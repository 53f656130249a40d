#pragma once
// A device without a sound card: each frame renders exactly the frame's real duration, so
// playback advances with the frame time, and the mix is discarded or written to a WAV file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <sndfile.h>

#include "platform/audio/audio_output.h"

namespace sb {

class LoopbackOutput final : public AudioOutput {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  LoopbackOutput();
  ~LoopbackOutput() override;

  void SetPaused(bool paused) override { m_paused = paused; }
  void Advance(double seconds) override;

  // 16-bit stereo WAV of everything rendered until StopCapture; throws AudioOutputError
  // naming the file when it cannot be written.
  void StartCapture(const std::filesystem::path& file);
  void StopCapture();

 private:
  void Render(int frames);

  bool m_paused = false;
  double m_playedSeconds = 0;  // not counting pauses
  int64_t m_renderedFrames = 0;
  std::vector<float> m_chunk;  // reused, so rendering allocates nothing
  SNDFILE* m_capture = nullptr;
};

}  // namespace sb
