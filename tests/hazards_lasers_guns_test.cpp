#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/game_events.h"
#include "game/hazards/laser_gun.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/line_renderer.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

std::string Vec(float x, float y) { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; }

// A ball that floats where it is put, so that it stays in a beam or a bullet's path.
std::string BallJson(float x, float y, const std::string& body = "Dynamic") {
  // A "Kinematic" body keeps the ball in place even when something solid touches it.
  return R"({"name": "Ball", "tag": "Player", "position": )" + Vec(x, y) +
         R"(, "components": [{"type": "Rigidbody2D", "gravityScale": 0, "bodyType": ")" + body +
         R"("}, {"type": "CircleCollider2D", "radius": 1},
            {"type": "DamagePlayer"}]})";
}

// The position is the wall's centre. With the default size, a wall at y = 5 has its underside at
// 4.5, and that is where an upward beam ends.
std::string WallJson(float x, float y, const std::string& layer, bool trigger = false, sb::Vec2 size = {4, 1}) {
  return R"({"name": "Wall", "layer": ")" + layer + R"(", "position": )" + Vec(x, y) +
         R"(, "components": [{"type": "BoxCollider2D", "size": )" + Vec(size.x, size.y) + R"(, "isTrigger": )" +
         (trigger ? "true" : "false") + "}]}";
}

// A level of placed objects and a ball, with the game time of every ball death.
class HazardLevel {
 public:
  explicit HazardLevel(const std::string& objects) {
    // The time is stored instead of a count, so that tests can check when the ball died as well as
    // how often.
    test->events().SetTrace([this](const std::string& name, const nlohmann::json&) {
      if (name == game::events::kDestroyPlayer) deaths.push_back(test->time().GameTime());
    });
    test.LoadSceneJson("Hazards", R"({"objects": [)" + objects + "]}");
  }
  sb::GameObject& Find(const std::string& path) { return *test->world().Find(path); }
  // Takes a point on the game clock, not a duration: a time already reached runs no frames. The
  // small margin prevents an extra frame when summed frame times fall just short.
  void RunUntil(double seconds) {
    while (test->time().GameTime() < seconds - 1e-6) test.RunFrames(1);
  }
  void PutBall(float x, float y) {
    sb::GameObject& ball = Find("Ball");
    ball.SetPosition({x, y, 0});
    // Clears the speed, so that the ball stays where it was put.
    ball.GetComponent<sb::Rigidbody2D>()->SetVelocity({0, 0});
  }
  // Every root made from the template of that name, and how many of them are in play.
  std::vector<sb::GameObject*> Copies(const std::string& name) {
    // Inactive copies are included, so a size of 1 after several shots proves reuse. Roots alone
    // are searched: an effect attached to a gun is not found here.
    std::vector<sb::GameObject*> found;
    for (auto& root : test->world().Roots())
      if (root->name() == name) found.push_back(root.get());
    return found;
  }
  int Active(const std::string& name) {
    int n = 0;
    for (sb::GameObject* o : Copies(name)) n += o->activeSelf() ? 1 : 0;
    return n;
  }

  std::vector<double> deaths;
  // Declared after deaths so that it is destroyed first: its trace writes into that vector.
  TestEngine test;
};

// Placed without a position or rotation; the tests treat x = 0 as the line of its upward beam.
const std::string kLaserUp = R"({"template": "Prefabs/Hazards/LaserGun", "name": "Laser"})";
const std::string kBeamUp = R"({"template": "Prefabs/Hazards/LaserGunContinuous", "name": "Laser"})";

TEST(PulsedLaser, ShootsAfterOneSecondThenEveryFourAndKillsOnlyWhileItFades) {
  struct Case {
    const char* what;
    double enters;  // game time the ball moves into the beam
    double killed;  // expected time of death
  };
  // Shots come at 1 s and 5 s within the run. A ball entering at 1.5 s meets the fading beam and
  // dies at once, while one entering at 2.5 s finds the beam gone and lives until 5 s.
  const Case cases[] = {
      {"in the beam from the start: the first shot at 1 s", 0, 1.0},
      {"half a second after the shot, mid-fade", 1.5, 1.5},
      {"a second and a half after the shot, in the pause: the next shot", 2.5, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HazardLevel level(kLaserUp + ", " + BallJson(20, 10));
    // The ball waits at x = 20, clear of the beam, until its moment comes. For an entry at 0 no
    // frame is run.
    level.RunUntil(c.enters);
    level.PutBall(0, 10);
    level.RunUntil(6);
    ASSERT_EQ(level.deaths.size(), 1u);
    EXPECT_NEAR(level.deaths[0], c.killed, 0.05);
  }
}

TEST(LaserRay, StopsAtTheFirstSolidThingOnPlayerDefaultOrElement) {
  struct Case {
    const char* what;
    std::string between;  // an object between the gun and the ball
    bool kills;
  };
  // The walls on the beam's line stand at y = 5, between the gun and the ball at y = 10. The one
  // beside it, at x = 6 and 4 wide, spans x = 4 to 8 and leaves the beam free.
  const Case cases[] = {
      {"a wall on Default", WallJson(0, 5, "Default"), false},
      {"a wall on Element", WallJson(0, 5, "Element"), false},
      {"a wall on another layer", WallJson(0, 5, "Decor"), true},
      {"a trigger area on Default", WallJson(0, 5, "Default", true), true},
      {"a wall beside the beam", WallJson(6, 5, "Default"), true},
  };
  for (const Case& c : cases) {
    for (const std::string& gun : {kLaserUp, kBeamUp}) {
      SCOPED_TRACE(std::string(c.what) + (gun == kBeamUp ? ", continuous" : ", pulsed"));
      HazardLevel level(gun + ", " + c.between + ", " + BallJson(0, 10));
      // Past the first pulse at 1 s and before the second at 5 s.
      level.RunUntil(2);
      EXPECT_EQ(level.deaths.size(), c.kills ? 1u : 0u);
      // A killed ball is gone at once, so only a pulse's beam, drawn at the shot, still ends on it.
      const float end = level.Find("Laser").GetComponent<game::LaserGun>()->BeamEnd().y;
      if (!c.kills || gun == kLaserUp) {
        // 9 is the ball's centre at 10 less its radius of 1; 4.5 is the wall's centre at 5 less
        // half its height.
        EXPECT_NEAR(end, c.kills ? 9 : 4.5f, 0.01f) << "the beam is drawn to what stopped it";
      }
    }
  }
}

TEST(LaserRay, ReachesItsFullLengthWithNothingInRangeOfAHundred) {
  struct Case {
    const char* what;
    std::string length;
    std::string scene;
    float end;
  };
  // Both expected ends are the length plus 0.84, as the beam is measured from a point that far
  // above the gun's position. The wall at 120 lies within the 150-unit beam but beyond the hundred
  // units that are searched, so the beam is drawn straight through it.
  const Case cases[] = {
      {"nothing along 70 units", "70", "", 70.84f},
      {"a wall 120 units away on a 150-unit beam", "150", ", " + WallJson(0, 120, "Default"), 150.84f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HazardLevel level(R"({"template": "Prefabs/Hazards/LaserGun", "name": "Laser", "overrides": {"LaserGun": {"m_max_distance_laser": )" +
                      c.length + "}}}" + c.scene);
    // Just after the first shot at 1 s, while its impact effect is still in the world.
    level.RunUntil(1.1);
    auto* gun = level.Find("Laser").GetComponent<game::LaserGun>();
    EXPECT_NEAR(gun->BeamEnd().y, c.end, 0.01f);
    std::vector<sb::GameObject*> impacts = level.Copies("LaserImpact");
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_NEAR(impacts[0]->Position().y, c.end, 0.01f) << "the impact sits at the beam's end";
  }
}

TEST(PulsedLaser, ImpactEffectsGoBackToThePool) {
  HazardLevel level(kLaserUp + ", " + WallJson(0, 8, "Default"));
  // Shots at 1, 5, 9 and so on up to 57 s; the last effect then has three seconds to end before
  // the checks.
  level.RunUntil(60);  // fifteen shots
  EXPECT_EQ(level.Copies("LaserImpact").size(), 1u) << "one effect, taken again at every shot";
  EXPECT_EQ(level.Active("LaserImpact"), 0) << "it went back when its animation ended";
}

// The continuous beam's effect is its own: no other shot can take it from the pool.
TEST(ContinuousLaser, KeepsAnImpactEffectOfItsOwnAtTheBeamsEnd) {
  HazardLevel level(kBeamUp + ", " + WallJson(0, 8, "Default"));
  level.RunUntil(1.5);
  sb::GameObject& gun = level.Find("Laser");
  // Searched under the gun, since this effect is the gun's child and not a root.
  sb::GameObject* effect = gun.Find("LaserImpact");
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(level.test->pool().IsFromPool(effect));
  // The wall's centre at 8 less half its height of 1.
  EXPECT_NEAR(effect->Position().y, 7.5f, 0.01f);
  level.Find("Wall").SetPosition({0, 4, 0});
  // Frames have to run for the beam to be measured again; the wall's new underside is at 4 - 0.5 =
  // 3.5.
  level.test.RunFrames(2);
  EXPECT_NEAR(effect->Position().y, 3.5f, 0.01f) << "it rides at the beam's end as the beam changes";
  level.test->pool().Despawn(effect);  // as an effect that ends itself would
  level.test.RunFrames(2);
  // Looked up afresh, because the old pointer stands for the effect that has ended.
  sb::GameObject* renewed = gun.Find("LaserImpact");
  ASSERT_NE(renewed, nullptr) << "a new one replaces an effect that ended";
  EXPECT_NEAR(renewed->Position().y, 3.5f, 0.01f);
}

// The turning laser starts pointing up and turns anticlockwise at 90 degrees a second, so a
// ball below it is swept at two seconds; a wall in the way keeps the ball behind it safe.
TEST(TurningLaser, SweepsItsBeamRoundOntoWhatLiesInItsWay) {
  const std::string gun = R"({"template": "Prefabs/Hazards/LaserGunTurning", "name": "Laser"})";
  struct Case {
    const char* what;
    std::string between;
    bool kills;
  };
  const Case cases[] = {
      {"open to the ball", "", true},
      {"a wall between", ", " + WallJson(0, -3, "Default"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HazardLevel level(gun + c.between + ", " + BallJson(0, -6));
    level.RunUntil(1.8);
    EXPECT_TRUE(level.deaths.empty()) << "nothing before the beam comes round";
    auto* laser = level.Find("Laser").GetComponent<game::LaserGun>();
    const sb::Vec2 origin = laser->BeamOrigin();
    const sb::Vec3 end = laser->BeamEnd();
    EXPECT_LT(end.x, origin.x) << "pointing down and to the left by now";
    EXPECT_LT(end.y, origin.y);
    level.RunUntil(2.2);
    ASSERT_EQ(level.deaths.size(), c.kills ? 1u : 0u);
    if (c.kills) {
      EXPECT_NEAR(level.deaths[0], 1.95, 0.1);
    }
  }
}

const std::string kGunRight = R"({"template": "Prefabs/Hazards/Gun", "name": "Gun"})";

// Notes each bullet leaving the gun: a copy that turns active.
std::vector<double> ShotTimes(HazardLevel& level, double until) {
  // A shot is a rise in the number of active bullets from one frame to the next. A bullet that
  // ends in the very frame another leaves would hide that shot, so the scene must have bullets end
  // between shots.
  std::vector<double> shots;
  int active = 0;
  while (level.test->time().GameTime() < until) {
    level.test.RunFrames(1);
    const int now = level.Active("Bullet");
    if (now > active) shots.push_back(level.test->time().GameTime());
    // Updated when the number falls too, or the next bullet would not show as a rise.
    active = now;
  }
  return shots;
}

TEST(Gun, ShootsAfterOneSecondThenEveryThreeFromThePool) {
  // The wall's near face is at x = 5.5. At 5 units a second a bullet gets there in about a second,
  // well before the next shot, so it is free in the pool by then.
  HazardLevel level(kGunRight + ", " + WallJson(6, 0, "Default", false, {1, 4}));
  const std::vector<double> shots = ShotTimes(level, 11);
  // Shots at 1, 4, 7 and 10 s; the next would come at 13 s.
  ASSERT_EQ(shots.size(), 4u);
  for (size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i], 1.0 + 3.0 * i, 0.03) << i;
  EXPECT_EQ(level.Copies("Bullet").size(), 1u) << "a bullet that ended on the wall is the next one fired";
  EXPECT_EQ(level.Copies("BulletBurst").size(), 1u);
}

TEST(Bullet, FliesAlongTheGunsRightAxisAndLivesThreeSeconds) {
  // At 0 degrees the bullet's whole speed of 5 lies along x, at 90 degrees along y.
  for (float turn : {0.f, 90.f}) {
    SCOPED_TRACE(turn);
    HazardLevel level(R"({"template": "Prefabs/Hazards/Gun", "name": "Gun", "rotation": )" + std::to_string(turn) + "}");
    // Just after the shot at 1 s, so the first bullet is the one copy there is.
    level.RunUntil(1.1);
    std::vector<sb::GameObject*> bullets = level.Copies("Bullet");
    ASSERT_EQ(bullets.size(), 1u);
    const sb::Vec2 v = bullets[0]->GetComponent<sb::Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, turn == 0 ? 5 : 0, 0.01f);
    EXPECT_NEAR(v.y, turn == 0 ? 0 : 5, 0.01f);
    // Fired at 1 s and living for three, the bullet ends at 4 s; the checks at 3.95 and 4.1 s
    // stand on either side of that.
    level.RunUntil(3.95);
    EXPECT_TRUE(bullets[0]->activeSelf());
    level.RunUntil(4.1);
    EXPECT_FALSE(bullets[0]->activeSelf()) << "back in the pool when its life ran out";
  }
}

TEST(Bullet, KillsTheBallEvenWhileProtectedAndFliesOn) {
  // Touching the bullet as it leaves the muzzle; kinematic, so that the gun does not push it away.
  HazardLevel level(kGunRight + ", " + BallJson(1.3f, 0, "Kinematic"));
  level.RunUntil(1.2);
  ASSERT_EQ(level.deaths.size(), 1u);
  // The shot at 1 s plus 0.1 s of protection gives 1.1 s.
  EXPECT_LT(level.deaths[0], 1.1) << "killed inside the protection";
  EXPECT_EQ(level.Active("Bullet"), 1) << "the bullet flies on";
}

// The bullet (radius 0.48 at its scale) leaves the gun's centre at 5 units a second: a thin
// wall whose near side is 0.2 units beyond the bullet's edge is met 0.04 s into the flight,
// 0.8 units beyond 0.16 s in.
TEST(Bullet, EndsOnTheFirstSolidThingAfterItsProtection) {
  struct Case {
    const char* what;
    float wall;  // x of a thin wall in the path
    bool ends;
  };
  const Case cases[] = {
      {"a wall it overlaps as it leaves the gun is passed", 0.5f, false},
      {"a wall met 0.04 s into the flight is passed", 0.48f + 0.2f + 0.1f, false},
      {"a wall met 0.16 s into the flight ends it", 0.48f + 0.8f + 0.1f, true},
      {"a wall further on ends it", 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HazardLevel level(kGunRight + ", " + WallJson(c.wall, 0, "Default", false, {0.2f, 4}));
    level.RunUntil(2);
    EXPECT_EQ(level.Active("Bullet"), c.ends ? 0 : 1);
    EXPECT_EQ(level.Copies("BulletBurst").size(), c.ends ? 1u : 0u);
  }
}

// A replay takes back the bullets in flight, with no burst, so that none of the run before
// meets the replayed ball; the gun keeps its own time.
TEST(Bullet, AReplayReturnsTheBulletsInFlight) {
  HazardLevel level(kGunRight);
  level.RunUntil(1.5);
  ASSERT_EQ(level.Active("Bullet"), 1);
  level.test->events().Broadcast(game::events::kRestart);
  EXPECT_EQ(level.Active("Bullet"), 0);
  EXPECT_EQ(level.Copies("BulletBurst").size(), 0u);
  level.RunUntil(3.95);
  EXPECT_EQ(level.Active("Bullet"), 0);
  level.RunUntil(4.1);
  EXPECT_EQ(level.Active("Bullet"), 1) << "the next shot on the gun's own time";
  EXPECT_EQ(level.Copies("Bullet").size(), 1u) << "the same bullet, from the pool";
}

TEST(Gun, PlacesItsFlashInFrontAndItsPuffBehindRidingWithIt) {
  struct Case {
    const char* what;
    std::string overrides;
    bool effects;
  };
  // A null in the overrides takes the effect templates away; the bullet must be fired all the
  // same.
  const Case cases[] = {
      {"with both effects", "{}", true},
      {"without effect templates: only the bullet", R"({"GunScript": {"AnimFireShoot": null, "AnimExhaust": null}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HazardLevel level(R"({"template": "Prefabs/Hazards/Gun", "name": "Gun", "position": [3, 4], "overrides": )" +
                      c.overrides + "}");
    // Right after the shot, before the short effects can end.
    level.RunUntil(1.02);
    sb::GameObject& gun = level.Find("Gun");
    EXPECT_EQ(level.Copies("Bullet").size(), 1u);
    sb::GameObject* flash = gun.Find("MuzzleFlash");
    sb::GameObject* puff = gun.Find("ExhaustPuff");
    EXPECT_EQ(flash != nullptr, c.effects);
    EXPECT_EQ(puff != nullptr, c.effects);
    // Without effects both pointers are null and must not be followed below.
    if (!c.effects) continue;
    // Gun: scale 2, sprite half height 0.5; flash and puff: scale 2, half height 0.3.
    EXPECT_NEAR(flash->Position().x, 3 + 1.6f, 0.001f);
    EXPECT_NEAR(flash->Position().y, 4, 0.001f);
    // The distance of 1.6 is the gun's half height, 2 × 0.5 = 1, plus the effect's, 2 × 0.3 = 0.6.
    // The flash lies that far to the right, the puff that far below.
    EXPECT_NEAR(puff->Position().y, 4 - 1.6f, 0.001f);
    // No frame runs before the check, so the flash has to follow as the gun's child and not
    // through an update.
    gun.SetPosition({3, 10, 0});
    EXPECT_NEAR(flash->Position().y, 10, 0.001f) << "the flash rides with the gun";
  }
}

}  // namespace

namespace {

// A pulsed laser shows faintly where its beam will stop, between its shots too.
TEST(LaserSight, ShowsWhereThePulseWillStopBeforeItFires) {
  HazardLevel level(kLaserUp + ", " + WallJson(0, 5, "Default"));
  // Halfway to the first shot at 1 s, so the line seen here cannot come from a pulse.
  level.RunUntil(0.5);
  auto* sight = level.Find("Laser/Sight").GetComponent<sb::LineRenderer>();
  // Point 1 is the far end of the line; the wall's underside is at 5 - 0.5 = 4.5.
  EXPECT_NEAR(sight->GetPosition(1).y, 4.5f, 0.01f);
  level.Find("Wall").SetPosition({0, 8, 0});
  // Two frames bring the clock to about 0.54 s, still before the first shot.
  level.test.RunFrames(2);
  EXPECT_NEAR(sight->GetPosition(1).y, 7.5f, 0.01f) << "it follows what is in the way now";
  EXPECT_TRUE(level.deaths.empty());
}

}  // namespace
