/*
 * Drives players frame by frame and checks what they report, then what they actually render. The
 * first suite runs each test on two outputs and uses only the player's own state: playing,
 * position and time until it stops. The second runs on the loopback device, captures the mix to a
 * WAV file and looks at its samples. Time moves only through RunFrames, 0.02 s a frame, so
 * expected positions follow from counting frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "audio_fixture.h"

namespace {

using audio_testing::AudioTest;
using audio_testing::PeakOf;
using audio_testing::ReadSamples;
using audio_testing::Tone;

// What a player reports (playing, position, end) is the same on the loopback device and on
// the silent output of headless runs.
class AudioPlaybackTest : public AudioTest, public testing::WithParamInterface<sb::AudioOutputKind> {
 protected:
  AudioPlaybackTest() : AudioTest(GetParam()) {}
};

TEST_P(AudioPlaybackTest, AClipPlaysForItsLengthOverItsPitch) {
  struct Case {
    Tone tone;
    float pitch;
    double expectedSeconds;
  };
  // The expected time is length over pitch: 1.0 / 2 = 0.5 s and 0.6 / 0.5 = 1.2 s. The 22050 Hz
  // clip at pitch 1 still lasts its full second, so the sample rate must not affect the speed.
  const Case cases[] = {
      {{1.0, 44100, 1}, 2.f, 0.5},
      {{1.0, 22050, 2}, 1.f, 1.0},
      {{0.6, 48000, 1}, 0.5f, 1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tone.sampleRate << " Hz, pitch " << c.pitch);
    // Each tone gets a name of its own, since clips are shared by path and a reused name could
    // return an earlier tone.
    auto* player = AddPlayer(MakeClip("tone" + std::to_string(c.tone.sampleRate), c.tone));
    player->SetPitch(c.pitch);
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    // A player that never stops gives -1, which falls outside the tolerance and fails as well.
    EXPECT_NEAR(SecondsUntilStopped(*player, 3.0), c.expectedSeconds, 2 * kFrame);
  }
}

TEST_P(AudioPlaybackTest, PitchChangedWhilePlayingAppliesToTheRest) {
  auto* player = AddPlayer(MakeClip("tone", {1.0}));
  player->Play();
  RunFrames(10);
  player->SetPitch(2.f);
  // Ten frames used 0.2 s at pitch 1; the remaining 0.8 s at pitch 2 take 0.4 s.
  EXPECT_NEAR(SecondsUntilStopped(*player, 2.0), 0.4, 2 * kFrame);
}

TEST_P(AudioPlaybackTest, AStoppedPlayerReportsNotPlayingAndStaysStopped) {
  auto* player = AddPlayer(MakeClip("tone", {1.0}));
  EXPECT_FALSE(player->isPlaying()) << "before the first Play";
  player->Play();
  RunFrames(5);
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  // Stop also rewinds, unlike Pause, which keeps the position.
  EXPECT_EQ(player->timeSamples(), 0);
  RunFrames(5);
  EXPECT_FALSE(player->isPlaying());
}

TEST_P(AudioPlaybackTest, PlayStartsFromTheBeginningOrFromAPositionSetWhileStopped) {
  auto* player = AddPlayer(MakeClip("tone", {1.0}));
  player->Play();
  RunFrames(10);
  EXPECT_NEAR(player->time(), 0.2, 0.03);
  player->Play();
  RunFrames(1);
  EXPECT_NEAR(player->time(), 0.02, 0.01) << "Play on a playing player restarts it";

  player->Stop();
  // A position set while stopped survives into the next Play, whereas Play on a running player
  // goes back to 0.
  player->SetTime(0.5f);
  player->Play();
  RunFrames(1);
  EXPECT_NEAR(player->time(), 0.52, 0.01);
  // 4410 sample frames are 0.1 s; the frame run next adds 0.02 s, hence 0.12.
  player->SetTimeSamples(44100 / 10);
  RunFrames(1);
  EXPECT_NEAR(player->time(), 0.12, 0.01) << "a jump while playing";
}

TEST_P(AudioPlaybackTest, PauseHoldsThePositionUntilUnPause) {
  auto* player = AddPlayer(MakeClip("tone", {1.0}));
  player->Play();
  RunFrames(10);
  player->Pause();
  int64_t held = player->timeSamples();
  RunFrames(10);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->timeSamples(), held);
  player->UnPause();
  RunFrames(5);
  EXPECT_TRUE(player->isPlaying());
  // 0.2 s before the pause and 0.1 s after it; the ten paused frames add nothing.
  EXPECT_NEAR(player->time(), 0.3, 0.03);
}

TEST_P(AudioPlaybackTest, GlobalPauseHoldsEveryPlayerThatStillReportsPlaying) {
  auto* player = AddPlayer(MakeClip("tone", {0.5}));
  player->Play();
  RunFrames(10);
  audio().SetPaused(true);
  int64_t held = player->timeSamples();
  RunFrames(50);  // longer than what is left of the clip
  EXPECT_TRUE(audio().IsPaused());
  // Unlike the player's own Pause, the global one leaves isPlaying true, so code waiting for a
  // clip to end does not take the pause for its end.
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->timeSamples(), held);

  audio().SetPaused(false);
  RunFrames(5);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_GT(player->timeSamples(), held);
  // Of the 0.5 s, ten frames before the pause and five after it used 0.3 s.
  EXPECT_NEAR(SecondsUntilStopped(*player, 1.0), 0.2, 2 * kFrame) << "the rest of the clip plays after the pause";
}

TEST_P(AudioPlaybackTest, ReturningFromTheBackgroundKeepsTheGamesPause) {
  auto* player = AddPlayer(MakeClip("tone", {1.0}));
  player->Play();
  RunFrames(5);
  audio().SetPaused(true);
  audio().SetSuspended(true);
  // Pause and suspension are held apart: ending the suspension must not lift the pause set before
  // it.
  audio().SetSuspended(false);
  int64_t held = player->timeSamples();
  RunFrames(5);
  EXPECT_EQ(player->timeSamples(), held);

  audio().SetPaused(false);
  // No frame runs between lifting the pause and suspending, so the position must still be the one
  // held above.
  audio().SetSuspended(true);
  RunFrames(5);
  EXPECT_EQ(player->timeSamples(), held) << "suspended alone also holds playback";
}

TEST_P(AudioPlaybackTest, ALoopingPlayerKeepsPlayingPastTheEndUntilLoopIsCleared) {
  auto clip = MakeClip("short", {0.1});
  auto* player = AddPlayer(clip);
  player->SetLoop(true);
  player->Play();
  // 25 frames are 0.5 s, five passes over a clip of 0.1 s.
  RunFrames(25);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_LT(player->timeSamples(), clip->SampleCount()) << "the position wraps";

  player->SetLoop(false);
  double left = SecondsUntilStopped(*player, 1.0);
  // Also rules out -1, the answer for a player that never stopped.
  EXPECT_GT(left, 0);
  EXPECT_LE(left, 0.1 + 2 * kFrame) << "it ends with the current pass";
}

TEST_P(AudioPlaybackTest, DisablingStopsAndEnablingReplaysWhenPlayOnAwakeIsSet) {
  auto* player = AddPlayer(MakeClip("tone", {1.0}));
  // AddPlayer turns this off, so it has to be set again for enabling to start the player.
  player->SetPlayOnAwake(true);
  player->Play();
  RunFrames(5);
  player->gameObject().SetActive(false);
  EXPECT_FALSE(player->isPlaying());
  player->Play();
  EXPECT_FALSE(player->isPlaying()) << "an inactive player does not play";
  player->gameObject().SetActive(true);
  EXPECT_TRUE(player->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioPlaybackTest,
                         testing::Values(sb::AudioOutputKind::Loopback, sb::AudioOutputKind::Silent),
                         audio_testing::OutputName);

// What a setting renders, written to a capture file, while one player plays a loud tone.
class AudioMixTest : public AudioTest {
 protected:
  // Plays first and applies the setting afterwards, so it must act on a sound already running. The
  // clip's 2 s far outlast the twelve frames run here, so silence cannot come from the clip
  // ending. The capture is stopped before its file is read.
  std::vector<int16_t> RenderWith(const std::function<void(sb::AudioSource&)>& setting) {
    auto* player = AddPlayer(MakeClip("loud", {2.0}));
    player->SetOutputGroup("Sounds");
    player->Play();
    setting(*player);
    RunFrames(2);  // OpenAL ramps a gain change over a few milliseconds
    std::filesystem::path file = Scratch("mix.wav");
    audio().StartCapture(file);
    RunFrames(10);
    audio().StopCapture();
    return ReadSamples(file);
  }
};

TEST_F(AudioMixTest, EachVolumeAndMuteSilencesAPlayingPlayer) {
  struct Case {
    const char* name;
    std::function<void(sb::AudioSource&)> setting;
    bool silent;
  };
  const Case cases[] = {
      {"nothing changed", [](sb::AudioSource&) {}, false},
      {"volume 0", [](sb::AudioSource& p) { p.SetVolume(0); }, true},
      {"mute", [](sb::AudioSource& p) { p.SetMute(true); }, true},
      {"mute, then volume 1", [](sb::AudioSource& p) {
         p.SetMute(true);
         p.SetVolume(1);
       }, true},
      {"its group at volume 0", [this](sb::AudioSource&) { audio().SetGroupVolume("Sounds", 0); }, true},
      {"its group muted", [this](sb::AudioSource&) { audio().SetGroupMute("Sounds", true); }, true},
      {"another group muted", [this](sb::AudioSource&) { audio().SetGroupMute("Music", true); }, false},
      {"master volume 0", [this](sb::AudioSource&) { audio().SetMasterVolume(0); }, true},
      {"moved to an audible group", [this](sb::AudioSource& p) {
         audio().SetGroupMute("Sounds", true);
         p.SetOutputGroup("Music");
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int16_t> mix = RenderWith(c.setting);
    // Ten frames of 0.02 s at 44100 Hz are 882 sample frames each, times two channels: 17640
    // samples.
    ASSERT_EQ(mix.size(), 10u * 882 * 2);
    if (c.silent)
      EXPECT_EQ(PeakOf(mix), 0);
    else
      EXPECT_GT(PeakOf(mix), 5000);
    // Group and master settings belong to the audio system and outlast the player, so each case
    // must put them back for the next one.
    audio().SetGroupVolume("Sounds", 1);
    audio().SetGroupMute("Sounds", false);
    audio().SetGroupMute("Music", false);
    audio().SetMasterVolume(1);
    // The looped cases share one engine; a player left over would add its tone to the next mix and
    // break the silent cases.
    for (auto& root : engine().world().Roots()) engine().world().Destroy(root.get());
    RunFrames(1);
  }
}

TEST_F(AudioMixTest, TheSameCallsRenderTheSameSamples) {
  auto quiet = [](sb::AudioSource& p) {
    p.SetVolume(0.3f);
    p.SetPitch(1.3f);
  };
  // Kept in memory because the second render writes to the same capture file. The pitch of 1.3
  // makes the samples be interpolated, so exact equality covers the resampling too.
  std::vector<int16_t> first = RenderWith(quiet);
  for (auto& root : engine().world().Roots()) engine().world().Destroy(root.get());
  RunFrames(1);
  EXPECT_EQ(RenderWith(quiet), first);
}

}  // namespace
