/*
 * Writes small sound files into a temporary assets folder, loads them through the engine's
 * resources and compares the clips with what was written. One path covers single loads, whole
 * folders, files that must be refused and a scene that names its clip by path. A last test needs
 * no engine: it loads the game's own clips directly, once by header and once decoded, and requires
 * both to agree.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>

#include "audio_fixture.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"

namespace {

using audio_testing::AudioTest;
using audio_testing::Tone;
using audio_testing::WriteTone;

constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kWavFloat = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
constexpr int kOgg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;

struct FormatCase {
  const char* file;
  Tone tone;
};

class AudioClipTest : public AudioTest {};

TEST_F(AudioClipTest, DecodesEachFormatWithItsRateChannelsAndLength) {
  const FormatCase cases[] = {
      {"mono22.wav", {0.5, 22050, 1, kWav16}},
      {"stereo44.wav", {1.0, 44100, 2, kWav16}},
      {"float48.wav", {0.25, 48000, 1, kWavFloat}},
      {"vorbis.ogg", {0.3, 44100, 2, kOgg}},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.file);
    WriteTone(Resource(std::string("Formats/") + c.file), c.tone);
    // Resource paths carry no extension, so "mono22.wav" is loaded as "Formats/mono22".
    std::string path = "Formats/" + std::filesystem::path(c.file).stem().string();
    auto clip = engine().resources().Load<sb::AudioClip>(path);
    EXPECT_EQ(clip->name, std::filesystem::path(c.file).stem().string());
    EXPECT_EQ(clip->sampleRate, c.tone.sampleRate);
    EXPECT_EQ(clip->channels, c.tone.channels);
    // The same product and cast that WriteTone uses for its frame count, so both round alike: 0.25
    // s at 48000 Hz is 12000 frames, whatever the number of channels.
    EXPECT_EQ(clip->SampleCount(), static_cast<int64_t>(c.tone.seconds * c.tone.sampleRate));
    EXPECT_NEAR(clip->Length(), c.tone.seconds, 1e-6);
    // The tone's amplitude is one half: neither truncated nor stretched to the file's peak.
    EXPECT_NEAR(audio_testing::PeakOf(clip->samples), 16384, 4096);
  }
}

TEST_F(AudioClipTest, LoadAllGivesEveryClipOfAFolderByFileName) {
  WriteTone(Resource("GameSounds/Sounds/Star.wav"), {0.2, 44100, 1, kWav16});
  WriteTone(Resource("GameSounds/Sounds/toggle.ogg"), {0.1, 22050, 1, kOgg});
  WriteTone(Resource("GameSounds/Sounds/Nested/deep.wav"), {0.1, 44100, 1, kWav16});
  std::ofstream(Resource("GameSounds/Sounds/readme.txt")) << "not a sound";

  auto clips = engine().resources().LoadAll<sb::AudioClip>("GameSounds/Sounds");

  // Four files were written but two are expected: the text file is skipped and the nested folder
  // is not entered. The check is an ASSERT because the lines below index the list.
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].first, "Star");
  EXPECT_EQ(clips[0].second->name, "Star");
  EXPECT_EQ(clips[1].first, "toggle");
  EXPECT_EQ(clips[1].second->sampleRate, 22050);
  // Comparing shared pointers compares addresses, so equal contents in two separate clips would
  // fail here.
  EXPECT_EQ(clips[0].second, engine().resources().Load<sb::AudioClip>("GameSounds/Sounds/Star"))
      << "a clip loaded twice is shared";
}

TEST_F(AudioClipTest, AFileThatIsNoUsableSoundIsAnErrorNamingIt) {
  WriteTone(Resource("Bad/quad.wav"), {0.1, 44100, 4, kWav16});
  std::ofstream(Resource("Bad/noise.wav")) << "RIFF but not really a wave file";
  // The first file only starts like a WAV and cannot be opened as one; the second is a valid WAV
  // with more channels than a clip may have. Each message must hold both the reason and the
  // resource path.
  const std::pair<const char*, const char*> cases[] = {
      {"Bad/noise", "noise.wav"},
      {"Bad/quad", "4 channels"},
  };
  for (auto [path, expected] : cases) {
    SCOPED_TRACE(path);
    try {
      engine().resources().Load<sb::AudioClip>(path);
      // Reached only if Load returns, which would otherwise let the case pass without any check.
      ADD_FAILURE() << "loaded";
    } catch (const sb::ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

TEST_F(AudioClipTest, SceneDataAuthorsAPlayerWithItsClipByPath) {
  WriteTone(Resource("GameSounds/Music/Music_1.wav"), {2.0, 44100, 2, kWav16});
  std::filesystem::path scene = Scratch("menu.json");
  // The volume of 3 lies outside the range on purpose, to reach the clamp checked below.
  std::ofstream(scene) << R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource",
      "clip": "GameSounds/Music/Music_1", "volume": 3, "pitch": 1.5, "loop": true, "mute": true,
      "playOnAwake": true, "outputGroup": "Music"}]}]})";
  engine().scenes().AddScene(sb::SceneEntry{"menu", scene});
  engine().scenes().LoadSceneNow("menu");

  auto* player = engine().world().Find("Music")->GetComponent<sb::AudioSource>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->clip(), nullptr);
  EXPECT_EQ(player->clip()->name, "Music_1");
  EXPECT_EQ(player->volume(), 1.f) << "volume is clamped to 0..1";
  EXPECT_EQ(player->pitch(), 1.5f);
  EXPECT_TRUE(player->loop());
  EXPECT_TRUE(player->mute());
  EXPECT_EQ(player->outputGroup(), "Music");
  EXPECT_TRUE(player->isPlaying()) << "playOnAwake starts it with the scene";
}

}  // namespace

// Headless runs read only a clip's header (nothing is decoded for the silent output), so every
// shipped clip's header must give the length its decoded samples have: a player then ends on
// the same sample frame on either output.
TEST(ShippedClips, HeadersGiveTheLengthTheSamplesHave) {
  int clips = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(SLINGBOUND_ASSETS) / "resources" / "GameSounds")) {
    const auto extension = entry.path().extension();
    if (extension != ".ogg" && extension != ".wav") continue;
    SCOPED_TRACE(entry.path().string());
    // A limit of 0 leaves the samples empty, so the length can come only from the header; the
    // second load decodes and counts the real samples.
    const auto fromHeader = sb::LoadAudioClip(entry.path(), 0);
    const auto decoded = sb::LoadAudioClip(entry.path(), 1e9);
    EXPECT_TRUE(fromHeader->samples.empty());
    EXPECT_EQ(fromHeader->SampleCount(), decoded->SampleCount());
    EXPECT_EQ(fromHeader->sampleRate, decoded->sampleRate);
    EXPECT_EQ(fromHeader->channels, decoded->channels);
    ++clips;
  }
  // Without a minimum, an empty or moved folder would pass with nothing compared.
  EXPECT_GE(clips, 10);
}
