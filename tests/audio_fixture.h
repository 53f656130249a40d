#pragma once
// An engine of its own over a temporary assets folder, with the audio facility on the
// loopback device (or the output a test names), and the means to write test clips and read
// back what was rendered.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace audio_testing {

struct Tone {
  double seconds = 1;
  int sampleRate = 44100;
  int channels = 1;
  int format = 0;  // libsndfile format; 0: 16-bit WAV
  bool ramp = false;  // a sawtooth instead, so that a sample out of place shows
};

// A loud square wave (or sawtooth), so that any audible output is far from silence.
void WriteTone(const std::filesystem::path& file, const Tone& tone);
std::vector<int16_t> ReadSamples(const std::filesystem::path& file);
int PeakOf(const std::vector<int16_t>& samples);
// "Loopback", "Silent": test names for the outputs a test runs on.
std::string OutputName(const testing::TestParamInfo<sb::AudioOutputKind>& info);

class AudioTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  explicit AudioTest(sb::AudioOutputKind output = sb::AudioOutputKind::Loopback);
  ~AudioTest() override;

  sb::AudioSystem& audio() { return m_engine->Get<sb::AudioSystem>(); }
  sb::Engine& engine() { return *m_engine; }
  // A file under assets/resources/.
  std::filesystem::path Resource(const std::string& relative) const;
  std::filesystem::path Scratch(const std::string& name) const { return m_root / name; }
  // A tone written as "Test/<name>.wav" and loaded through the resources.
  std::shared_ptr<const sb::AudioClip> MakeClip(const std::string& name, const Tone& tone);
  // A player on an object of its own that does not start by itself.
  sb::AudioSource* AddPlayer(std::shared_ptr<const sb::AudioClip> clip);
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) m_engine->Frame(kFrame);
  }
  // Frames run until the player stops, times the frame time; -1 when it still plays after
  // `limitSeconds`.
  double SecondsUntilStopped(const sb::AudioSource& player, double limitSeconds);
  // Ends the engine now: a fixture whose members hear the engine's last notices calls this from
  // its own destructor, while those members still exist.
  void EndEngine() { m_engine.reset(); }

 private:
  std::filesystem::path m_root;
  std::unique_ptr<sb::Engine> m_engine;
};

}  // namespace audio_testing

namespace sb {
// An output reads as its name in test lists and ctest's names ("Silent"), not as its bytes.
void PrintTo(AudioOutputKind kind, std::ostream* os);
}  // namespace sb
