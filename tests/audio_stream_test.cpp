// A long clip streams; a player of it must sound and report its position exactly as a player of
// the same file decoded whole, which plays from a single OpenAL buffer.
#include <gtest/gtest.h>

#include <functional>

#include "audio_fixture.h"

namespace {

using audio_testing::AudioTest;
using audio_testing::PeakOf;
using audio_testing::ReadSamples;

// Half a second over the streaming threshold, so the same file streams at the default limit and is
// decoded whole when the limit is raised to kLongSeconds + 1.
constexpr double kLongSeconds = sb::AudioClip::kStreamLongerThan + 0.5;

class AudioStreamTest : public AudioTest {
 protected:
  // MakeClip has to run first, because the whole clip is loaded from the file Test/long.wav that
  // it writes. Both clips thus hold the same audio and differ only in how they are played.
  explicit AudioStreamTest(sb::AudioOutputKind output = sb::AudioOutputKind::Loopback)
      : AudioTest(output),
        m_streamed(MakeClip("long", {kLongSeconds, 44100, 2, 0, true})),
        m_whole(sb::LoadAudioClip(Resource("Test/long.wav"), kLongSeconds + 1)) {}

  struct Players {
    sb::AudioSource* streamed;
    sb::AudioSource* whole;
  };
  Players AddBoth(bool loop) {
    Players p{AddPlayer(m_streamed), AddPlayer(m_whole)};
    p.streamed->SetLoop(loop);
    p.whole->SetLoop(loop);
    return p;
  }

  // What one player of `clip` renders from `start` seconds on.
  std::vector<int16_t> Render(const std::shared_ptr<const sb::AudioClip>& clip, float start, bool loop, float pitch) {
    // Each render uses a new player with loop, pitch and position set before the capture starts,
    // so two captures can be compared from their first sample.
    auto* player = AddPlayer(clip);
    player->SetLoop(loop);
    player->SetPitch(pitch);
    player->SetTime(start);
    std::filesystem::path file = Scratch("stream.wav");
    audio().StartCapture(file);
    player->Play();
    RunFrames(60);
    audio().StopCapture();
    // The player is removed and one more frame runs before returning, so it cannot sound in the
    // next capture. The scratch file is read at once because the next render writes to the same
    // name.
    engine().world().Destroy(&player->gameObject());
    RunFrames(1);
    return ReadSamples(file);
  }

  // Sample positions must be equal exactly, with no tolerance; the trace text tells which step of
  // a long test differed.
  void ExpectSamePositions(const Players& p, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(p.streamed->isPlaying(), p.whole->isPlaying());
    EXPECT_EQ(p.streamed->timeSamples(), p.whole->timeSamples());
    EXPECT_FLOAT_EQ(p.streamed->time(), p.whole->time());
  }

  // Declared before m_whole because members are initialised in declaration order, and loading
  // m_whole needs the file made here.
  std::shared_ptr<const sb::AudioClip> m_streamed;
  std::shared_ptr<const sb::AudioClip> m_whole;
};

TEST_F(AudioStreamTest, OnlyALongClipStreamsAndBothWaysHaveTheSameLength) {
  EXPECT_TRUE(m_streamed->Streamed());
  EXPECT_TRUE(m_streamed->samples.empty()) << "a streamed clip holds no PCM";
  EXPECT_FALSE(m_whole->Streamed());
  EXPECT_FALSE(MakeClip("short", {1.0})->Streamed());
  EXPECT_EQ(m_streamed->SampleCount(), static_cast<int64_t>(kLongSeconds * 44100));
  EXPECT_EQ(m_streamed->SampleCount(), m_whole->SampleCount());
  EXPECT_DOUBLE_EQ(m_streamed->Length(), m_whole->Length());
}

TEST_F(AudioStreamTest, AStreamedClipRendersTheSameSamplesAsTheWholeOne) {
  const std::filesystem::path music = std::filesystem::path(SLINGBOUND_ASSETS) / "resources/GameSounds/Music/Music_1.ogg";
  struct Case {
    const char* name;
    std::filesystem::path file;  // empty: the test's own ramp
    float start;
    bool loop;
    float pitch;
  };
  const float end = static_cast<float>(kLongSeconds);
  // A render lasts 60 frames of 0.02 s, or 1.2 s. Starting 0.4 s before the end therefore leaves
  // 0.8 s of silence, or of the next pass when looping. At pitch 1.7 the loop point, 0.7 s ahead,
  // is reached after about 0.41 s.
  const Case cases[] = {
      {"from the start", {}, 0, false, 1},
      {"from inside a buffer's worth", {}, 2.71f, false, 1},
      {"to the end, then silence", {}, end - 0.4f, false, 1},
      {"across the loop point", {}, end - 0.4f, true, 1},
      {"across the loop point, faster", {}, end - 0.7f, true, 1.7f},
      {"the game's Vorbis music, from inside", music, 20.37f, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty path selects the fixture's pair of clips. Otherwise the file is loaded twice, and
    // the limit of 1e9 seconds forces the second copy to be decoded whole.
    auto streamed = c.file.empty() ? m_streamed : sb::LoadAudioClip(c.file);
    auto whole = c.file.empty() ? m_whole : sb::LoadAudioClip(c.file, 1e9);
    ASSERT_TRUE(streamed->Streamed());
    std::vector<int16_t> streamedMix = Render(streamed, c.start, c.loop, c.pitch);
    std::vector<int16_t> wholeMix = Render(whole, c.start, c.loop, c.pitch);
    // 60 frames of 882 samples in two channels make 105840 values; 882 samples are 0.02 s at 44.1
    // kHz.
    ASSERT_EQ(streamedMix.size(), 60u * 882 * 2);
    // Two silent renders would also be equal, so the mix has to contain audible sound for the
    // comparison to mean anything.
    EXPECT_GT(PeakOf(streamedMix), 2000);
    // Finds the first differing value, so that a failure names one place instead of printing two
    // vectors of over a hundred thousand numbers.
    size_t at = 0;
    while (at < streamedMix.size() && at < wholeMix.size() && streamedMix[at] == wholeMix[at]) ++at;
    EXPECT_EQ(at, wholeMix.size()) << "the renders part at sample " << at;
  }
}

// Positions read alike on the loopback device and on the silent output of headless runs.
class AudioStreamOnEachOutput : public AudioStreamTest, public testing::WithParamInterface<sb::AudioOutputKind> {
 protected:
  // GetParam is static, so it may be called here although the WithParamInterface base is
  // constructed after AudioStreamTest.
  AudioStreamOnEachOutput() : AudioStreamTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Outputs, AudioStreamOnEachOutput,
                         testing::Values(sb::AudioOutputKind::Loopback, sb::AudioOutputKind::Silent),
                         audio_testing::OutputName);

TEST_P(AudioStreamOnEachOutput, ALoopingStreamReadsAndSeeksItsPositionAsTheWholeClip) {
  Players p = AddBoth(true);
  // 40 frames are 0.8 s. From 0.3 s before the end, the position wraps after 0.3 s and finishes
  // near 0.5 s, under the 0.6 s checked below.
  p.streamed->SetTime(static_cast<float>(kLongSeconds) - 0.3f);
  p.whole->SetTime(static_cast<float>(kLongSeconds) - 0.3f);
  p.streamed->Play();
  p.whole->Play();
  for (int frame = 0; frame < 40; ++frame) {
    RunFrames(1);
    ExpectSamePositions(p, "across the loop point");
  }
  EXPECT_LT(p.streamed->time(), 0.6f) << "the position wrapped";

  for (auto* player : {p.streamed, p.whole}) player->SetTime(3.f);
  ExpectSamePositions(p, "a jump while playing");
  RunFrames(3);
  ExpectSamePositions(p, "after the jump");

  for (auto* player : {p.streamed, p.whole}) player->Pause();
  // Sample 220517 lies 17 samples past a whole number of 882-sample frames, so a seek rounded to a
  // frame would show. The new position must be reported while still paused and be the one playback
  // resumes from.
  for (auto* player : {p.streamed, p.whole}) player->SetTimeSamples(5 * 44100 + 17);
  RunFrames(3);
  ExpectSamePositions(p, "a jump while paused");
  for (auto* player : {p.streamed, p.whole}) player->UnPause();
  RunFrames(3);
  ExpectSamePositions(p, "resumed");

  engine().Frame(1.5);
  ExpectSamePositions(p, "after a frame longer than the stream's queue");

  for (auto* player : {p.streamed, p.whole}) player->Stop();
  ExpectSamePositions(p, "stopped");
  // A position set on a stopped player has to be kept until Play, which starts from it and not
  // from 0.
  for (auto* player : {p.streamed, p.whole}) player->SetTime(7.f);
  ExpectSamePositions(p, "set while stopped");
  for (auto* player : {p.streamed, p.whole}) player->Play();
  RunFrames(2);
  ExpectSamePositions(p, "played from the position set while stopped");
}

TEST_P(AudioStreamOnEachOutput, ClearingLoopEndsTheStreamWithTheCurrentPass) {
  Players p = AddBoth(true);
  for (auto* player : {p.streamed, p.whole}) {
    player->SetTime(static_cast<float>(kLongSeconds) - 0.5f);
    player->Play();
  }
  RunFrames(5);
  // 0.1 s has played, so 0.4 s of the pass remains. The 30 frames below cover 0.6 s, which
  // compares the players up to the end and for about 0.2 s after it.
  for (auto* player : {p.streamed, p.whole}) player->SetLoop(false);
  for (int frame = 0; frame < 30; ++frame) {
    RunFrames(1);
    ExpectSamePositions(p, "running out");
  }
  EXPECT_FALSE(p.streamed->isPlaying());
}

}  // namespace
