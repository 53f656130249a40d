// --audio-out: what a player would hear from a headless run, written to a WAV file, checked as a
// listener would: the menu's music comes in at its level, and a ball's impact is a transient.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio_fixture.h"
#include "platform/audio/audio_clip.h"
#include "support/run_game.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using audio_testing::ReadSamples;
using testing_support::RunGame;
using testing_support::RunResult;

constexpr int kFrameSamples = 44100 / 60;  // sample frames in one 1/60 s frame

class AudioOutTest : public testing::Test {
 protected:
  ~AudioOutTest() override { fs::remove_all(dir); }
  // The interleaved stereo capture of a headless run.
  std::vector<int16_t> Capture(const std::string& args) {
    const RunResult r = RunGame("--headless --prefs " + (dir / "prefs.db").string() + " --audio-out " +
                                (dir / "out.wav").string() + " " + args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return ReadSamples(dir / "out.wav");
  }
  fs::path dir = testing_support::FreshTempDir("audio-out");
};

size_t FirstSound(const std::vector<int16_t>& samples) {
  size_t at = 0;
  while (at < samples.size() && samples[at] == 0) ++at;
  return at / 2 * 2;
}

double Rms(const std::vector<int16_t>& samples, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

TEST_F(AudioOutTest, TheMenusMusicComesInAtItsLevelOnceItsFadeIsOver) {
  const int frames = 420;
  const std::vector<int16_t> mix = Capture("--frames " + std::to_string(frames));
  ASSERT_EQ(mix.size(), static_cast<size_t>(frames) * kFrameSamples * 2) << "the run's frames, no more, no less";
  const size_t start = FirstSound(mix);
  ASSERT_LT(start, mix.size() / 2) << "the music begins in the first seconds";

  // After its fade in (one second), the music is the clip itself at the level the cross-fade
  // settles on, about 0.95 of full volume.
  const auto music = sb::LoadAudioClip(fs::path(SLINGBOUND_ASSETS) / "resources/GameSounds/Music/Music_1.ogg", 1e9);
  const size_t from = start + 2 * 44100 * 2, to = start + 4 * 44100 * 2;
  ASSERT_LE(to, mix.size());
  double along = 0, power = 0;
  for (size_t i = from; i < to; ++i) {
    along += static_cast<double>(mix[i]) * music->samples[i - start];
    power += static_cast<double>(music->samples[i - start]) * music->samples[i - start];
  }
  const double level = along / power;
  EXPECT_NEAR(level, 0.95, 0.02);
  double rest = 0;
  for (size_t i = from; i < to; ++i) {
    const double d = mix[i] - level * music->samples[i - start];
    rest += d * d;
  }
  EXPECT_LT(std::sqrt(rest / static_cast<double>(to - from)), 0.01 * Rms(mix, from, to))
      << "nothing but the music, from its first sample on";
}

// A level played and the same level left alone sound the same (its music) until the ball,
// slung hard to the right, meets the wall; there the impact's sound comes in at once.
TEST_F(AudioOutTest, ABallsImpactInALevelIsATransient) {
  std::ofstream(dir / "sling.jsonl") << R"({"frame": 30, "drag": {"from": [270, 480], "to": [1, 480], "frames": 10}})"
                                     << "\n";
  const std::vector<int16_t> alone = Capture("--scene Level_1 --frames 100");
  const std::vector<int16_t> played = Capture("--scene Level_1 --frames 100 --input " + (dir / "sling.jsonl").string());
  ASSERT_EQ(played.size(), alone.size());
  ASSERT_GT(Rms(alone, 0, alone.size()), 1000) << "the level's music plays";
  std::vector<int16_t> impact(played.size());
  for (size_t i = 0; i < played.size(); ++i) impact[i] = static_cast<int16_t>(played[i] - alone[i]);
  const size_t start = FirstSound(impact);
  ASSERT_LT(start, impact.size()) << "an impact is heard";
  EXPECT_GT(start / 2 / kFrameSamples, 40u) << "after the release of the drag (frame 40)";
  EXPECT_GT(Rms(impact, start, start + kFrameSamples / 2), 2000) << "loud within its first 4 ms";
}

}  // namespace
