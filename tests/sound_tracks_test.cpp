/*
 * Checks how a sound track keeps time over a 2-second clip, wraps at the clip's end and reports
 * its own end. Play makes a track and subscribes to it through Watch, whose handlers copy what
 * they are told into `completes`, `ends` and `endPlayingTime`. Tests then step the frames and
 * compare those records with the track's clocks and its audio player. A track may come with an
 * object made for it or sit on an existing one, and the two differ in what is left behind
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/audio/sound_track.h"
#include "audio_fixture.h"

namespace {

using game::SoundTrack;

// Tracks over a 2-second clip, with what their subscribers were told.
class SoundTrackTest : public audio_testing::AudioTest {
 protected:
  SoundTrackTest() { clip = MakeClip("Two", {2.0}); }
  // Tracks still playing tell their end when the engine quits; hear it while the lists exist.
  ~SoundTrackTest() override { EndEngine(); }

  // `loopTime` picks the life of the track: 0 plays the clip once, a positive value is a length in
  // seconds that may cover several passes, and -1 never ends. Without a delay the track has
  // already started when this returns, so a start handler added later is of use only for a delayed
  // one.
  SoundTrack* Play(float loopTime, float pitch = 1, float delay = 0) {
    SoundTrack* track = SoundTrack::PlaySound(engine(), clip, 1, pitch, loopTime, delay);
    Watch(*track);
    return track;
  }
  // The values are copied inside the handlers because they don't last: the position wraps right
  // after the complete call, and the track goes away after its end. `this` serves as the
  // subscriber's key, which IsHandlerAttached looks up later.
  void Watch(SoundTrack& track) {
    track.complete_action.Add(this, [this](SoundTrack& t, float offset) {
      completes.push_back({t.playing_time(), offset, t.time_position()});
    });
    track.destroy_action.Add(this, [this](SoundTrack& t, bool atEnd, float) {
      ends.push_back(atEnd);
      endPlayingTime = t.playing_time();
    });
  }
  // Adding 0.5 rounds to the nearest frame. The cast alone cuts off, so a quotient of 44.9999
  // would lose a frame.
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }
  bool SoundObjectAlive() {
    for (auto& root : engine().world().Roots())
      if (root->name() == "[~SOUND]Two") return true;
    return false;
  }

  struct Complete {
    float playingTime, offset, positionDuringCall;
  };
  std::shared_ptr<const sb::AudioClip> clip;
  std::vector<Complete> completes;
  // One entry per end: true when the track ran its full length, false when it was destroyed early.
  // Comparing the whole vector therefore checks both the reason and that it was told once.
  std::vector<bool> ends;
  float endPlayingTime = 0;
};

TEST_F(SoundTrackTest, PlayedOnceItEndsWithTheClipAndTakesItsObjectAlong) {
  SoundTrack* track = Play(0);
  EXPECT_TRUE(SoundObjectAlive());
  EXPECT_TRUE(track->was_started());
  EXPECT_FLOAT_EQ(track->loop_time(), 2);
  RunSeconds(1.9);
  EXPECT_TRUE(ends.empty());
  RunSeconds(0.3);
  ASSERT_EQ(ends, std::vector<bool>{true});
  EXPECT_NEAR(endPlayingTime, 2, 0.05);
  // The end is told before the object is gone, so one more frame is run for the removal.
  RunFrames(1);
  EXPECT_FALSE(SoundObjectAlive());
}

// Five seconds over a 2-second clip wrap at 2 and 4, and the track ends at 5 in the middle of its
// third pass. The offset is how far the frame ran beyond the clip's length, so it stays below one
// frame.
TEST_F(SoundTrackTest, LoopedForFiveSecondsItWrapsTwiceWithTheOvershoot) {
  Play(5);
  RunSeconds(5.5);
  ASSERT_EQ(completes.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(completes[i].playingTime, 2.0 * (i + 1), kFrame + 1e-4);
    EXPECT_GE(completes[i].offset, 0);
    EXPECT_LT(completes[i].offset, kFrame + 1e-4);
    EXPECT_GE(completes[i].positionDuringCall, 2) << "subscribers see the position before it wraps";
  }
  ASSERT_EQ(ends, std::vector<bool>{true});
  EXPECT_NEAR(endPlayingTime, 5, kFrame + 1e-4);
}

TEST_F(SoundTrackTest, AnEndlessTrackNeverEndsByItself) {
  SoundTrack* track = Play(-1);
  EXPECT_TRUE(std::isinf(track->loop_time()));
  RunSeconds(9);
  EXPECT_TRUE(ends.empty());
  // Nine seconds hold the wraps at 2, 4, 6 and 8.
  EXPECT_EQ(completes.size(), 4u);
  track->DestroyTrack();
  track->DestroyTrack();
  EXPECT_EQ(ends, std::vector<bool>{false}) << "told once, early";
}

// At pitch 2 the 2-second clip lasts one real second, so it still plays after 0.9 s and is over
// after 1.1 s.
TEST_F(SoundTrackTest, PitchTwoRunsItsClockAtTwiceRealTime) {
  Play(0, 2);
  RunSeconds(0.9);
  EXPECT_TRUE(ends.empty());
  RunSeconds(0.2);
  EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(SoundTrackTest, ADelayedTrackCountsItsLifeFromCreationAndItsPlayFromTheStart) {
  // Taken just before the track is made, with no frame in between, so the creation time can be
  // compared exactly.
  const double created = engine().time().RealtimeSinceStartup();
  SoundTrack* track = Play(-1, 1, 1);
  int starts = 0;
  track->start_action.Add(this, [&](SoundTrack&) { ++starts; });
  EXPECT_FALSE(track->was_started());
  EXPECT_FALSE(track->AudioSrc()->isPlaying());
  RunSeconds(0.9);
  EXPECT_EQ(starts, 0);
  EXPECT_FLOAT_EQ(track->playing_time(), 0);
  RunSeconds(0.6);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(track->AudioSrc()->isPlaying());
  // 0.9 s and 0.6 s make a life of 1.5 s. Taking off the delay of 1 s leaves 0.5 s of play.
  EXPECT_NEAR(track->life_time(), 1.5, kFrame + 1e-4);
  EXPECT_NEAR(track->playing_time(), 0.5, kFrame + 1e-4);
  EXPECT_DOUBLE_EQ(track->created_time(), created);
}

TEST_F(SoundTrackTest, TheClockIsRealTimeAndAPausedOutputEndsNothing) {
  SoundTrack* track = Play(0);
  engine().time().SetTimeScale(0);
  RunSeconds(1);
  EXPECT_NEAR(track->playing_time(), 1, kFrame + 1e-4) << "the time scale does not stop it";
  engine().time().SetTimeScale(1);
  // A player that stopped while the whole output is paused is not taken for a finished one.
  audio().SetPaused(true);
  track->AudioSrc()->Stop();
  RunSeconds(0.5);
  EXPECT_TRUE(ends.empty());
  audio().SetPaused(false);
  RunFrames(1);
  // At most about 1.5 s of the 2-second clip have passed, so the end comes from the stopped player
  // being noticed, not from the clock.
  EXPECT_EQ(ends, std::vector<bool>{true});
}

// Samples are the wrapped position times 44100: 2.5 s wraps to 0.5 s, sample 22050, and -0.5 s
// wraps to 1.5 s, sample 66150. Running over the end counts as a completed pass; going back before
// the start does not.
struct PositionCase {
  const char* what;
  float time;
  int64_t sample;      // where the player is put
  float position;      // the track's position after the jump
  size_t completes;
};

TEST_F(SoundTrackTest, AJumpIsWrappedIntoTheClipBeforeThePlayerMoves) {
  const PositionCase cases[] = {
      {"inside the clip", 0.5f, 22050, 0.5f, 0},
      {"at the clip's length", 2.f, 0, 0.f, 1},
      {"past it", 2.5f, 22050, 0.5f, 1},
      {"before the start", -0.5f, 66150, 1.5f, 0},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The list is shared by the cases, while each case has a new track.
    completes.clear();
    SoundTrack* track = Play(-1);
    track->AudioSrc()->Pause();  // hold the player where the jump puts it
    track->setTimePosition(c.time);
    EXPECT_EQ(track->AudioSrc()->timeSamples(), c.sample);
    EXPECT_NEAR(track->time_position(), c.position, 1e-4f);
    EXPECT_EQ(completes.size(), c.completes);
    track->DestroyTrack();
  }
}

TEST_F(SoundTrackTest, ATrackOfAClipWithNoLengthIsNotMade) {
  // Rate and channels are filled in, so the missing samples are all that makes this clip
  // unplayable. The name is set so that a leftover object could be found by it.
  auto silent = std::make_shared<sb::AudioClip>();
  silent->name = "Silent";
  silent->sampleRate = 44100;
  silent->channels = 1;
  EXPECT_EQ(SoundTrack::PlaySound(engine(), silent), nullptr);
  EXPECT_EQ(SoundTrack::PlaySound(engine(), nullptr), nullptr);
  for (auto& root : engine().world().Roots()) EXPECT_NE(root->name(), "[~SOUND]Silent");
}

TEST_F(SoundTrackTest, OnAnObjectOfItsOwnItLeavesTheObjectWhenDone) {
  sb::GameObject* holder = engine().world().CreateObject("Holder");
  SoundTrack* track = SoundTrack::PlaySound(*holder, clip, 1, 1, 0, 0);
  Watch(*track);
  // Watch subscribes to the complete and destroy actions but not to the start action, which gives
  // one list of each kind to ask about.
  EXPECT_TRUE(SoundTrack::IsHandlerAttached(track->destroy_action, this));
  EXPECT_FALSE(SoundTrack::IsHandlerAttached(track->start_action, this));
  RunSeconds(2.2);
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_TRUE(engine().world().IsAlive(holder, holder->Id()));
  EXPECT_EQ(holder->GetComponent<SoundTrack>(), nullptr);
  EXPECT_EQ(holder->GetComponent<sb::AudioSource>(), nullptr);
}

TEST_F(SoundTrackTest, DestroyedWithItsObjectItTellsItsEndOnce) {
  Play(-1);
  for (auto& root : engine().world().Roots())
    if (root->name() == "[~SOUND]Two") engine().world().Destroy(root.get());
  RunFrames(2);
  EXPECT_EQ(ends, std::vector<bool>{false});
}

}  // namespace
