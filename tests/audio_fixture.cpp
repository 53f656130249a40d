/*
 * Builds the world the audio tests run in and generates their sound files. A tone is computed as
 * floats, written through libsndfile and loaded back as a clip, which a player on its own object
 * then plays while frames are stepped by hand. Captured output returns through the same library as
 * 16-bit samples.
 */
#include "audio_fixture.h"

#include <sndfile.h>

#include <cstdlib>

#include "support/test_engine.h"

namespace audio_testing {

namespace fs = std::filesystem;

void WriteTone(const fs::path& file, const Tone& tone) {
  fs::create_directories(file.parent_path());
  SF_INFO info{};
  info.samplerate = tone.sampleRate;
  info.channels = tone.channels;
  info.format = tone.format ? tone.format : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  // ASSERT leaves only this function; the caller runs on with the failure recorded.
  ASSERT_NE(out, nullptr) << file << ": " << sf_strerror(nullptr);
  const auto frames = static_cast<sf_count_t>(tone.seconds * tone.sampleRate);
  std::vector<float> samples(static_cast<size_t>(frames) * tone.channels);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Samples are interleaved, so both channels of a stereo frame share one frame number. The
    // square wave flips every 50 frames, giving 441 Hz at 44100. In the ramp, stereo sample 3 is
    // frame 1 of channel 1: (1 + 1000) / 4410 - 0.5, about -0.273.
    size_t frame = i / tone.channels;
    // The channels' ramps are apart, so that swapped channels show too.
    if (tone.ramp)
      samples[i] = static_cast<float>((frame + i % tone.channels * 1000) % 4410) / 4410.f - 0.5f;
    else
      samples[i] = (frame / 50) % 2 ? 0.5f : -0.5f;
  }
  EXPECT_EQ(sf_writef_float(out, samples.data(), frames), frames);
  sf_close(out);
}

std::vector<int16_t> ReadSamples(const fs::path& file) {
  SF_INFO info{};
  SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
  if (!in) {
    ADD_FAILURE() << file << ": " << sf_strerror(nullptr);
    return {};
  }
  std::vector<int16_t> samples(static_cast<size_t>(info.frames) * info.channels);
  sf_readf_short(in, samples.data(), info.frames);
  sf_close(in);
  return samples;
}

int PeakOf(const std::vector<int16_t>& samples) {
  int peak = 0;
  // Widened to int first, as the magnitude of -32768 does not fit 16 bits.
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

std::string OutputName(const testing::TestParamInfo<sb::AudioOutputKind>& info) {
  return info.param == sb::AudioOutputKind::Silent ? "Silent" : "Loopback";
}

AudioTest::AudioTest(sb::AudioOutputKind output) : m_root(testing_support::FreshTempDir("audio")) {
  fs::create_directories(m_root / "resources");
  m_engine = std::make_unique<sb::Engine>(m_root);
  m_engine->log().SetEcho(false);
  m_engine->log().SetCapture(true);
  sb::AddAudioSystem(*m_engine, output);
}

AudioTest::~AudioTest() {
  // The engine goes before its folder is deleted, while its files can still be in use. The
  // error_code overload keeps a failed removal from throwing out of a destructor.
  m_engine.reset();
  std::error_code ec;
  fs::remove_all(m_root, ec);
}

fs::path AudioTest::Resource(const std::string& relative) const { return m_root / "resources" / relative; }

std::shared_ptr<const sb::AudioClip> AudioTest::MakeClip(const std::string& name, const Tone& tone) {
  WriteTone(Resource("Test/" + name + ".wav"), tone);
  return m_engine->resources().Load<sb::AudioClip>("Test/" + name);
}

sb::AudioSource* AudioTest::AddPlayer(std::shared_ptr<const sb::AudioClip> clip) {
  // The clip's name is read here because the pointer is moved away below.
  sb::GameObject* object = m_engine->world().CreateObject("Player: " + clip->name);
  auto* player = object->AddComponent<sb::AudioSource>();
  player->SetPlayOnAwake(false);
  player->SetClip(std::move(clip));
  return player;
}

double AudioTest::SecondsUntilStopped(const sb::AudioSource& player, double limitSeconds) {
  // The result is a multiple of the 0.02 s frame, so a stop is seen up to a frame late; callers
  // allow for this.
  for (int frame = 1; frame * kFrame <= limitSeconds; ++frame) {
    RunFrames(1);
    if (!player.isPlaying()) return frame * kFrame;
  }
  return -1;
}

}  // namespace audio_testing

void sb::PrintTo(AudioOutputKind kind, std::ostream* os) {
  *os << audio_testing::OutputName(testing::TestParamInfo<AudioOutputKind>(kind, 0));
}
