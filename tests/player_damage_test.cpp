// What a hazard's hit does to the ball, and in which order the rest of the game hears of it.
#include <gtest/gtest.h>

#include "game/audio/sound_manager.h"
#include "game/core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/singleton.h"
#include "game/player/damage_player.h"
#include "player_fixture.h"

namespace {

using player_test::BallRoom;

// Writes down what the world looked like when "DestroyPlayer" arrived.
struct DeathWitness {
  BallRoom* room;
  const sb::AudioSource* explosion;
  int heard = 0;
  bool effectThere = false, ballActive = false, soundPlaying = false;

  void OnDestroyPlayer() {
    ++heard;
    effectThere = room->engine().world().Find("BallBurst") != nullptr;
    ballActive = room->Ball().ActiveInHierarchy();
    soundPlaying = explosion->isPlaying();
  }
};

TEST(BallDamage, EffectThenEventThenDeactivationThenSoundAndOnlyOnce) {
  BallRoom room;
  room.Run(5);
  auto* sounds = sb::Singleton<game::SoundManager>(room.engine());
  ASSERT_NE(sounds, nullptr);
  DeathWitness witness{&room, sounds->gameObject().Find("Sound: MagicExplosion")->GetComponent<sb::AudioSource>()};
  room.engine().events().AddListener(game::events::kDestroyPlayer, &witness, &DeathWitness::OnDestroyPlayer);

  auto& damage = *room.Ball().GetComponent<game::DamagePlayer>();
  damage.Damage();
  damage.Damage();  // a second hazard in the same physics step

  EXPECT_EQ(witness.heard, 1);
  EXPECT_TRUE(witness.effectThere) << "the burst is out before the event";
  EXPECT_TRUE(witness.ballActive) << "the ball goes off after the event";
  EXPECT_FALSE(witness.soundPlaying) << "the sound comes last";
  EXPECT_FALSE(room.Ball().ActiveInHierarchy());
  EXPECT_TRUE(witness.explosion->isPlaying());
  room.engine().events().RemoveListener(game::events::kDestroyPlayer, &witness, &DeathWitness::OnDestroyPlayer);
}

}  // namespace
