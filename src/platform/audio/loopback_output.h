#pragma once
// A device without a sound card: each frame renders exactly the frame's real duration, so
// playback advances with the frame time, and the mix is discarded or written to a WAV file.
#include <cstdint>
#include <filesystem>
#include <vector>

#include <sndfile.h>

#include "platform/audio/al_output.h"
#include "platform/audio/sample_clock.h"

namespace sb {

class LoopbackOutput final : public AlOutput {
 public:
  static constexpr int kSampleRate = SampleClock::kSampleRate;
  static constexpr int kChannels = 2;

  explicit LoopbackOutput(Log& log);
  ~LoopbackOutput() override;

  void SetPaused(bool paused) override { m_clock.SetPaused(paused); }
  void Advance(double seconds) override;

  // 16-bit stereo WAV of everything rendered until StopCapture; throws AudioOutputError
  // naming the file when it cannot be written.
  void StartCapture(const std::filesystem::path& file);
  void StopCapture();

 private:
  void Render(int frames);

  SampleClock m_clock;
  std::vector<float> m_chunk;  // reused, so rendering allocates nothing
  SNDFILE* m_capture = nullptr;
};

}  // namespace sb
