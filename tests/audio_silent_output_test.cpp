// The silent output of headless runs decodes nothing, yet every player on it must report what
// the same player on the loopback device reports, frame by frame: the game reads the playing
// state and the position (a sound track ends itself when its player stops). Random calls on
// twin players, one in each of two engines over the same clips, are compared after each call.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "audio_fixture.h"

namespace {

using audio_testing::AudioTest;
using audio_testing::Tone;

class SilentOutputTest : public AudioTest {
 protected:
  SilentOutputTest() : m_silent(std::make_unique<sb::Engine>(engine().resources().AssetsRoot())) {
    m_silent->log().SetEcho(false);
    sb::AddAudioSystem(*m_silent, sb::AudioOutputKind::Silent);
  }
  ~SilentOutputTest() override {
    m_silent.reset();
    EndEngine();
  }

  struct Twin {
    sb::AudioSource* loopback;
    sb::AudioSource* silent;
  };
  Twin AddTwin(const std::string& clip) {
    auto* silent = m_silent->world().CreateObject("Player: " + clip)->AddComponent<sb::AudioSource>();
    silent->SetPlayOnAwake(false);
    silent->SetClip(m_silent->resources().Load<sb::AudioClip>("Test/" + clip));
    return {AddPlayer(engine().resources().Load<sb::AudioClip>("Test/" + clip)), silent};
  }
  void Frame(double seconds) {
    engine().Frame(seconds);
    m_silent->Frame(seconds);
  }
  sb::AudioSystem& SilentAudio() { return m_silent->Get<sb::AudioSystem>(); }

  std::unique_ptr<sb::Engine> m_silent;
};

TEST_F(SilentOutputTest, NeitherOpensAnOpenAlOutputNorRendersButKeepsTheLoopbackClock) {
  EXPECT_EQ(SilentAudio().OutputKind(), sb::AudioOutputKind::Silent);
  EXPECT_FALSE(SilentAudio().UsesLoopback());
  EXPECT_THROW(SilentAudio().StartCapture(Scratch("x.wav")), std::logic_error);
}

// Whole clips at the output's rate and off it, mono and stereo; streamed ones at 44.1 kHz as
// the game's music is.
TEST_F(SilentOutputTest, TwinPlayersReportTheSameUnderRandomCalls) {
  MakeClip("short", {0.3, 44100, 1});
  MakeClip("low", {0.45, 22050, 2});
  MakeClip("high", {0.2, 48000, 1});
  MakeClip("long", {sb::AudioClip::kStreamLongerThan + 0.7, 44100, 2});
  const char* clips[] = {"short", "low", "high", "long"};
  const float pitches[] = {1, 1, 0.5f, 1.3f, 1.77f, 2, 3.1f, 0.83f};
  const double frames[] = {0.02, 1.0 / 60, 1.0 / 60, 0.05, 0.3};
  std::mt19937 random(20261224);
  std::vector<Twin> twins;
  for (const char* clip : clips) twins.push_back(AddTwin(clip));
  for (const char* clip : clips) twins.push_back(AddTwin(clip));

  int compared = 0;
  for (int step = 0; step < 6000; ++step) {
    Twin& twin = twins[random() % twins.size()];
    const auto length = twin.loopback->clip()->SampleCount();
    const bool streamed = twin.loopback->clip()->Streamed();
    const float pitch = pitches[random() % std::size(pitches)];
    const int64_t sample = static_cast<int64_t>(random() % length);
    const bool flag = random() % 2;
    const int call = static_cast<int>(random() % 12);
    for (sb::AudioSource* player : {twin.loopback, twin.silent}) {
      switch (call) {
        case 0: case 1: player->Play(); break;
        case 2: player->Stop(); break;
        case 3: player->Pause(); break;
        case 4: player->UnPause(); break;
        // A stream cleared of looping restarts where it is when its queue runs past the loop
        // point, dropping the step's fraction: none at the music's rate and pitch.
        case 5: if (!streamed) player->SetPitch(pitch); break;
        case 6: player->SetLoop(flag); break;
        case 7: player->SetTimeSamples(sample); break;
        default: break;
      }
    }
    if (call == 8) {
      audio().SetPaused(flag);
      SilentAudio().SetPaused(flag);
    }
    if (call >= 9) Frame(frames[random() % std::size(frames)]);
    for (const Twin& t : twins) {
      ASSERT_EQ(t.silent->isPlaying(), t.loopback->isPlaying()) << "step " << step << ", call " << call << " clip " << t.loopback->clip()->name << " flag " << flag << " loop " << t.loopback->loop() << " pos " << t.loopback->timeSamples() << " / " << t.silent->timeSamples() << " paused " << audio().IsPaused() << " pitch " << t.loopback->pitch() << (&t == &twin);
      ASSERT_EQ(t.silent->timeSamples(), t.loopback->timeSamples()) << "step " << step << ", call " << call;
      ++compared;
    }
  }
  EXPECT_GT(compared, 40000);
}

}  // namespace
