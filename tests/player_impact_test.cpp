/*
 * Shoots the ball at the room's wall just at and above the speed limit, then checks the impact
 * sound, its pitch and the pooled sparkle.
 */
#include <gtest/gtest.h>

#include "game/audio/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/singleton.h"
#include "player_fixture.h"

namespace {

using player_test::BallRoom;

struct ImpactCase {
  const char* what;
  float speed;
  bool heard;
  float pitch;
};

// The ball flies without gravity or drag into the wall (face x = 10), so that the impact
// speed is exactly the given one.
TEST(BallImpact, OnlyImpactsFasterThan70SoundAndSparkle) {
  // The limit itself is silent, so the comparison must be strict.
  const ImpactCase cases[] = {
      {"at 70: silent, no sparkle", 70, false, 0},
      {"at 80: \"Puzzle_fall\" at pitch 1.1 and a sparkle", 80, true, 1.1f},
  };
  for (const ImpactCase& c : cases) {
    SCOPED_TRACE(c.what);
    BallRoom room({5, 3}, {{"Rigidbody2D", {{"gravityScale", 0}, {"linearDrag", 0}}}, {"CircleCollider2D", {{"bounciness", 0}}}});
    auto* sounds = sb::Singleton<game::SoundManager>(room.engine());
    ASSERT_NE(sounds, nullptr);
    const auto& fall = *sounds->gameObject().Find("Sound: Puzzle_fall")->GetComponent<sb::AudioSource>();
    room.Body().SetVelocity({c.speed, 0});
    // The ball's edge starts at 6.5, 3.5 units from the wall. At 70 it covers 1.4 per frame and
    // arrives in the third, so six frames are enough.
    room.Run(6);
    // Without this the silent case would also pass if the ball never arrived. Zero bounciness
    // keeps it touching the wall until here.
    ASSERT_NE(room.Control().m_ground_object, nullptr) << "the ball reached the wall";
    EXPECT_EQ(fall.isPlaying(), c.heard);
    if (c.heard) {
      EXPECT_FLOAT_EQ(fall.pitch(), c.pitch);
    }
    const sb::GameObject* sparkle = room.engine().world().Find("ImpactSparkle");
    ASSERT_EQ(sparkle != nullptr, c.heard);
    // The silent case ends here, as it has no sparkle to look at.
    if (!sparkle) continue;
    EXPECT_TRUE(room.engine().pool().IsFromPool(sparkle));
    EXPECT_NEAR(sparkle->Position().x, 10, 0.05f) << "at the contact point";
    EXPECT_NEAR(sparkle->Position().y, 3, 0.05f);
    EXPECT_EQ(sparkle->Position().z, 0);
  }
}

}  // namespace
