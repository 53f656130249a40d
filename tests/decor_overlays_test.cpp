/*
 * Loads small scenes holding an FPS label or a voice decoration, steps them by fixed frame times
 * and checks the text shown or the sound played. Because the frame times are chosen by the tests,
 * the expected rates and delays are exact and do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/audio/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/singleton.h"
#include "platform/ui/text.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

constexpr double kFrame60 = 1.0 / 60;

class FpsLabel {
 public:
  FpsLabel() {
    test.LoadSceneJson("Fps", R"({"objects": [{"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}],
      "children": [{"name": "Fps", "components": [{"type": "RectTransform", "size": [200, 60]},
                   {"type": "Text", "text": ""}, {"type": "FPS_Script"}]}]}]})");
  }
  std::string Shown() { return test->world().Find("Canvas/Fps")->GetComponent<sb::Text>()->text; }
  TestEngine test;
};

TEST(FpsLabel, StartsHighAndSettlesOnTheFrameRate) {
  FpsLabel label;
  label.test.RunFrames(1, kFrame60);
  // A tenth of 1/60 s is 1/600 s, hence a first reading of 600.
  const int first = std::stoi(label.Shown());
  EXPECT_NEAR(first, 600, 1) << "a tenth of the first frame's time";
  label.test.RunFrames(120, kFrame60);
  // Both are accepted because a rate a hair below 60, cut to a whole number, shows as 59.
  EXPECT_TRUE(label.Shown() == "59" || label.Shown() == "60") << label.Shown();
}

// The game's own time stands still while paused; the label reads real time, so it keeps
// showing the rate instead of climbing past any integer.
TEST(FpsLabel, ShowsTheRealRateWhilePausedAndZeroForAFrameOfNoTime) {
  FpsLabel label;
  label.test.RunFrames(120, kFrame60);
  label.test->time().SetTimeScale(0);
  label.test.RunFrames(600, kFrame60);
  EXPECT_TRUE(label.Shown() == "59" || label.Shown() == "60") << label.Shown();

  FpsLabel fresh;
  // Frames of zero length would make the rate a division by zero; stoi is not used here, the text
  // itself must be 0.
  fresh.test.RunFrames(3, 0);
  EXPECT_EQ(fresh.Shown(), "0");
}

TEST(VoiceDecoration, SaysItsLineHalfASecondAfterEachActivation) {
  TestEngine test;
  // The sound manager is created before the scene, so the source fetched below from its children
  // exists by then.
  auto* sound = sb::Singleton<game::SoundManager>(test.engine());
  test.LoadSceneJson("Voice", R"({"objects": [{"name": "Decoration", "components": [{"type": "UgandanSay"}]}]})");
  auto& voice = *sound->gameObject().Find("Sound: DoYouKnow")->GetComponent<sb::AudioSource>();
  sb::GameObject* decoration = test->world().Find("Decoration");
  for (int activation = 0; activation < 2; ++activation) {
    SCOPED_TRACE(activation);
    // The checks at 0.48 s and 0.52 s enclose the half-second delay.
    test.RunFrames(24);  // 0.48 s
    EXPECT_FALSE(voice.isPlaying());
    test.RunFrames(2);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_FLOAT_EQ(voice.pitch(), 1.2f);
    // Stopped by hand so that the check after the next 30 frames can only see a new start. Those
    // 0.6 s outlast the delay, and switching the object back on must arm it again for the second
    // round.
    voice.Stop();
    decoration->SetActive(false);
    test.RunFrames(30);
    EXPECT_FALSE(voice.isPlaying()) << "once per activation";
    decoration->SetActive(true);
  }
}

}  // namespace
