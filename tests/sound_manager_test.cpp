/*
 * Checks track changes, fades, pauses and sound requests of the sound manager against small tone
 * files. The fixture writes the tones first and then asks for the singleton, whose loading leaves
 * one audio player per clip, in objects named "Music: X" or "Sound: X". Tests make a request by
 * clip name, step the engine by hand and read those players. Two fields show the state of a music
 * change: `current` is the wanted track, and `last` is the outgoing one, which is non-null as long
 * as a fade runs. The last test leaves the fixture aside and looks up clip names in the game's own
 * folders.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>

#include "game/audio/sound_manager.h"
#include "audio_fixture.h"
#include "platform/engine/singleton.h"
#include "support/test_engine.h"

namespace {

using audio_testing::Tone;
using audio_testing::WriteTone;
using game::SoundManager;

constexpr double kFrame60 = 1.0 / 60;

// A sound manager over three music tracks and a sound folder that holds "Star" twice.
class SoundManagerTest : public audio_testing::AudioTest {
 protected:
  // The files must exist before the singleton is made: loading is over when the constructor
  // returns, as a test reads `current` straight away. "Music_C" has to stay the last music clip,
  // because that test expects it to be the one left current.
  SoundManagerTest() {
    for (const char* track : {"Music_A", "Music_B", "Music_C"})
      WriteTone(Resource(std::string("GameSounds/Music/") + track + ".wav"), {2.0});
    WriteTone(Resource("GameSounds/Sounds/Puzzle_fall.wav"), {0.5});
    WriteTone(Resource("GameSounds/Sounds/Star.wav"), {0.5});
    // Shares its stem with the .wav above. Clips go by name without extension, so this makes the
    // duplicate that one test looks for.
    WriteTone(Resource("GameSounds/Sounds/Star.ogg"), {0.5, 44100, 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS});
    WriteTone(Resource("GameSounds/Sounds/toggle.wav"), {0.5});
    manager = sb::Singleton<SoundManager>(engine());
  }

  // `objectName` is the full name with its prefix, such as "Music: Music_A", and must belong to a
  // clip that was loaded.
  sb::AudioSource& Player(const std::string& objectName) {
    sb::GameObject* holder = manager->gameObject().Find(objectName);
    EXPECT_NE(holder, nullptr) << objectName;
    return *holder->GetComponent<sb::AudioSource>();
  }
  void Frames60(int count) {
    for (int i = 0; i < count; ++i) engine().Frame(kFrame60);
  }
  // Lets the fade that loading leaves behind run out, then fades `track` fully in.
  void PlayAlone(const std::string& track) {
    // 90 frames outlast a fade, which takes 59 at this rate. The closing volume call matters as
    // well: a fade stops near 0.95, and setting the volume lifts the track to exactly 1, so tests
    // can compare without a tolerance.
    Frames60(90);
    manager->PlayMusic(track, true);
    Frames60(90);
    manager->MusicVolume(1);
  }
  // Counts by watching `last`, which turns null when the fade ends. A fade that never ends gives
  // back `limit`, so pass a limit well above the expected count.
  int FramesUntilFadeEnds(int limit) {
    int frames = 0;
    while (manager->last && frames < limit) {
      Frames60(1);
      ++frames;
    }
    return frames;
  }
  bool AnySoundPlays() {
    for (const char* name : {"Sound: Puzzle_fall", "Sound: Star", "Sound: toggle"})
      if (Player(name).isPlaying()) return true;
    return false;
  }

  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, CrossFadeAtSixtyFramesPerSecondTakes59FramesAndStopsNear95Percent) {
  PlayAlone("Music_A");
  manager->PlayMusic("Music_B", true);
  sb::AudioSource& outgoing = Player("Music: Music_A");
  sb::AudioSource& incoming = Player("Music: Music_B");
  EXPECT_EQ(incoming.volume(), 0.f) << "a track that replaces another fades in from silence";

  EXPECT_EQ(FramesUntilFadeEnds(200), 59);
  EXPECT_FALSE(outgoing.isPlaying());
  EXPECT_EQ(outgoing.volume(), 0.f);
  EXPECT_NEAR(incoming.volume(), 0.95f, 0.005f);

  const float settled = incoming.volume();
  Frames60(60);
  EXPECT_EQ(incoming.volume(), settled) << "nothing moves the track once the fade has ended";
  manager->MusicVolume(1);
  EXPECT_EQ(incoming.volume(), 1.f);
}

TEST_F(SoundManagerTest, AThirdTrackDuringAFadeLeavesTheEarlierOutgoingTrackWhereItWas) {
  PlayAlone("Music_A");
  manager->PlayMusic("Music_B", true);
  Frames60(10);
  sb::AudioSource& abandoned = Player("Music: Music_A");
  const float reached = abandoned.volume();
  // Without this check the later comparison would prove little, since a track that had already
  // faded out would also keep its volume.
  ASSERT_GT(reached, 0.05f);

  manager->PlayMusic("Music_C", true);
  // Music_B moves from `current` to `last`, which pushes Music_A out of both fields. From then on
  // the fade no longer touches Music_A: it keeps playing at the volume it had reached, and only
  // Music_B is faded out and stopped.
  EXPECT_EQ(manager->last, &Player("Music: Music_B"));
  Frames60(120);
  EXPECT_TRUE(abandoned.isPlaying());
  EXPECT_EQ(abandoned.volume(), reached);
  EXPECT_FALSE(Player("Music: Music_B").isPlaying());
}

// Loading leaves the last clip (Music_C) current: asking for it first must not fade it
// against itself, while any other first track still fades in from silence.
TEST_F(SoundManagerTest, TheFirstTrackFadesInUnlessItIsTheClipLoadingLeftCurrent) {
  ASSERT_EQ(manager->current, &Player("Music: Music_C"));
  manager->PlayMusic("Music_C", true);
  sb::AudioSource& track = Player("Music: Music_C");
  EXPECT_EQ(track.volume(), 1.f);
  // Twice the length of a fade, so a track faded against itself would have been stopped by now.
  Frames60(120);
  EXPECT_TRUE(track.isPlaying());
  EXPECT_EQ(track.volume(), 1.f);
  EXPECT_EQ(manager->current, &track);
  EXPECT_EQ(manager->last, nullptr);
}

TEST_F(SoundManagerTest, AFirstTrackOtherThanTheCurrentClipFadesInFromSilence) {
  manager->PlayMusic("Music_A", true);
  sb::AudioSource& track = Player("Music: Music_A");
  EXPECT_EQ(track.volume(), 0.f);
  Frames60(120);
  EXPECT_TRUE(track.isPlaying());
  EXPECT_NEAR(track.volume(), 0.95f, 0.05f);
}

TEST_F(SoundManagerTest, ThePlayingTrackAskedForAgainChangesNothing) {
  PlayAlone("Music_A");
  sb::AudioSource& track = Player("Music: Music_A");
  const auto position = track.timeSamples();
  // Passes false for looping on purpose: `loop()` staying true shows that the repeated request is
  // dropped whole, not merely kept from restarting the clip.
  manager->PlayMusic("Music_A", false);
  EXPECT_TRUE(track.loop());
  EXPECT_EQ(track.volume(), 1.f);
  EXPECT_EQ(manager->last, nullptr);
  EXPECT_GE(track.timeSamples(), position) << "not restarted";
}

TEST_F(SoundManagerTest, AFadeStandsStillWhileTheGameIsPaused) {
  PlayAlone("Music_A");
  manager->PlayMusic("Music_B", true);
  // Five frames bring both tracks partway, so a fade that ignored the pause would visibly move
  // them in the 30 frames that follow.
  Frames60(5);
  const float outgoing = Player("Music: Music_A").volume();
  const float incoming = Player("Music: Music_B").volume();
  engine().time().SetTimeScale(0);
  Frames60(30);
  EXPECT_EQ(Player("Music: Music_A").volume(), outgoing);
  EXPECT_EQ(Player("Music: Music_B").volume(), incoming);
}

TEST_F(SoundManagerTest, WithMusicOffANewTrackStaysSilentUntilMusicComesBack) {
  PlayAlone("Music_A");
  manager->MusicVolume(0);
  manager->PlayMusic("Music_B", true);
  Frames60(120);
  sb::AudioSource& track = Player("Music: Music_B");
  EXPECT_TRUE(track.isPlaying());
  EXPECT_EQ(track.volume(), 0.f);
  // Turning music on again acts on the current track at once: it jumps from 0 to 1 with no frame
  // run in between.
  manager->MusicVolume(1);
  EXPECT_EQ(track.volume(), 1.f);
}

TEST_F(SoundManagerTest, SoundsPlayOnlyAboveOneHundredthOfFullVolume) {
  struct Case {
    float volume;
    bool plays;
  };
  // The limit itself counts as silent: 0.01 plays nothing, 0.02 plays.
  for (const Case c : {Case{0, false}, Case{0.01f, false}, Case{0.02f, true}, Case{1, true}}) {
    SCOPED_TRACE(c.volume);
    manager->SoundVolume(c.volume);
    manager->PlaySound("Puzzle_fall", 1.1f);
    sb::AudioSource& sound = Player("Sound: Puzzle_fall");
    EXPECT_EQ(sound.isPlaying(), c.plays);
    if (c.plays) {
      EXPECT_FLOAT_EQ(sound.pitch(), 1.1f);
    }
    // The cases share one player. If it kept playing after the 0.02 case, the case with volume 1
    // would pass even if its request did nothing.
    sound.Stop();
  }
}

TEST_F(SoundManagerTest, ASoundAskedForAgainRestartsWithTheNewPitch) {
  manager->PlaySound("Puzzle_fall", 1.5f);
  RunFrames(5);
  sb::AudioSource& sound = Player("Sound: Puzzle_fall");
  // The player must have moved on first, or the position of 0 after the second request would not
  // show a restart.
  ASSERT_GT(sound.timeSamples(), 0);
  manager->PlaySound("Puzzle_fall", 0.8f);
  EXPECT_EQ(sound.timeSamples(), 0);
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_FLOAT_EQ(sound.pitch(), 0.8f);
}

TEST_F(SoundManagerTest, AnUnknownClipNameLogsOneErrorAndPlaysNothing) {
  struct Case {
    const char* what;
    void (*ask)(SoundManager&);
  };
  const Case cases[] = {
      {"sound", [](SoundManager& m) { m.PlaySound("NoSuchClip", 1); }},
      {"music", [](SoundManager& m) { m.PlayMusic("NoSuchClip", true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loading has already logged the duplicate "Star", and the case before logged its own error.
    // Clearing here makes the count of one belong to this request alone.
    engine().log().ClearCaptured();
    sb::AudioSource* before = manager->current;
    c.ask(*manager);
    ASSERT_EQ(engine().log().Captured().size(), 1u);
    EXPECT_NE(engine().log().Captured()[0].find("NoSuchClip"), std::string::npos);
    EXPECT_NE(engine().log().Captured()[0].find("error"), std::string::npos);
    EXPECT_FALSE(AnySoundPlays());
    EXPECT_EQ(manager->current, before);
  }
}

TEST_F(SoundManagerTest, ASecondClipOfTheSameNameIsSkippedAndTheRestOfTheFolderStillLoads) {
  // Read without clearing, because the line looked for was logged while the fixture's constructor
  // loaded the folder.
  const auto& log = engine().log().Captured();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.find("\"Star\"") != std::string::npos; }),
            1);
  int starPlayers = 0;
  for (auto& child : manager->gameObject().Children()) starPlayers += child->name() == "Sound: Star";
  EXPECT_EQ(starPlayers, 1);
  EXPECT_NE(manager->GetKeySound("toggle"), 0) << "a clip after the duplicate";
  manager->PlaySound("toggle", 1);
  EXPECT_TRUE(Player("Sound: toggle").isPlaying());
}

// The game's own folders hold every clip the game asks for by name.
TEST(SoundManagerAssets, EveryClipTheGamePlaysIsLoaded) {
  // No tones are written here, so the keys come from the game's own resources. A key of 0 means
  // the name is not loaded, and the expectations carry on after a failure, so one run lists all
  // the missing names.
  testing_support::TestEngine test;
  auto* manager = sb::Singleton<SoundManager>(test.engine());
  for (const char* music : {"Music_1", "Music_3"}) EXPECT_NE(manager->GetKeyMusic(music), 0) << music;
  for (const char* sound : {"Puzzle_fall", "MagicExplosion", "PortalMove", "toggle", "Star", "star_1", "star_2",
                            "star_3", "DoYouKnow"})
    EXPECT_NE(manager->GetKeySound(sound), 0) << sound;
}

}  // namespace
