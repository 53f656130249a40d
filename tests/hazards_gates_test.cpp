/*
 * Plays a gate and the switch that works it in a small simulated scene, and checks the lock state,
 * the bar's slide, the wheel's turn, the switch's picture and the click's pitch. Scene text is
 * assembled from a gate object and extra switch settings, loaded into a test engine, and then
 * driven by moving a ball over the switch and running a chosen number of frames. Checks read the
 * live objects between those steps, so each result depends on how many frames have run since the
 * last pass. One last test needs no gate and expects the load itself to fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/audio/sound_manager.h"
#include "game/core/game_events.h"
#include "game/hazards/gate.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/engine/singleton.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

constexpr float kBarX = 4;            // the bar's closed place in the gate template
// The slide from 4 to -4 is 8 units long, so at this speed it takes 2.4 s; the waits in the tests
// are chosen around that figure.
constexpr float kSlideSpeed = 10.f / 3;  // units per second
const sb::Vec3 kAway{30, 30, 0};

const std::string kGateTemplate = R"({"template": "Prefabs/Mechanisms/Gate", "name": "Gate", "position": [0, 10]})";

// A ball that floats where it is put, a gate and the switch template.
std::string GateScene(const std::string& gate, const std::string& switchOverrides) {
  // The gate is spliced in as a whole object, while the switch settings land inside SimpleToggle
  // after m_gate, so a non-empty value has to begin with its own comma.
  return R"({"objects": [)" + gate + R"(,
    {"template": "Prefabs/Mechanisms/Switch", "name": "Switch", "position": [-10, 0],
     "overrides": {"SimpleToggle": {"m_gate": "Gate")" + switchOverrides + R"(}}},
    {"name": "Ball", "tag": "Player", "position": [30, 30], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 1}]}
  ]})";
}

class GateAndSwitch {
 public:
  explicit GateAndSwitch(const std::string& switchOverrides = "", const std::string& gate = kGateTemplate) {
    sound = sb::Singleton<game::SoundManager>(test.engine());
    test.LoadSceneJson("Gates", GateScene(gate, switchOverrides));
    test.RunFrames(1);
  }
  sb::GameObject& Bar() { return *test->world().Find("Gate/gate"); }
  sb::GameObject& Gear() { return *test->world().Find("Gate/gear"); }
  game::Gate& Gate() { return *test->world().Find("Gate")->GetComponent<game::Gate>(); }
  std::string SwitchPicture() {
    auto* renderer = test->world().Find("Switch")->GetComponent<sb::SpriteRenderer>();
    // A renderer with no sprite gives an empty path, so a comparison fails with a readable message
    // instead of a crash.
    return renderer->sprite ? renderer->sprite->path : "";
  }
  sb::AudioSource& Click() { return *sound->gameObject().Find("Sound: toggle")->GetComponent<sb::AudioSource>(); }
  // The ball rolls over the switch and on, out of its area.
  void Pass() {
    // The ball has no gravity here, so placing it is enough to hold it over the switch for two
    // frames. Taking it away and running one more frame ends the contact, so that the next pass
    // counts as a new entry.
    sb::GameObject* ball = test->world().Find("Ball");
    ball->SetPosition({-10, 0.8f, 0});
    test.RunFrames(2);
    ball->SetPosition(kAway);
    test.RunFrames(1);
  }
  // A frame is taken as 0.02 s, and the added half rounds to the nearest count: 1.2 s gives 60
  // frames even if the division comes out just under 60.
  void RunSeconds(float seconds) { test.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f)); }

  TestEngine test;
  game::SoundManager* sound = nullptr;
};

TEST(GateAndSwitch, EachPassFlipsTheGateWithItsClickAndPicture) {
  GateAndSwitch level;
  EXPECT_TRUE(level.Gate().Lock());
  EXPECT_FLOAT_EQ(level.Bar().LocalPosition().x, kBarX);
  EXPECT_EQ(level.SwitchPicture(), "sprites/mechanisms/switch_off.png");

  struct Step {
    const char* what;
    bool closed;
    float pitch;
    const char* picture;
    float barX;
    float gearTurn;  // sign of the wheel's turn during the slide
  };
  // Both steps run on the same level, so the second starts from the open gate that the first one
  // left.
  const Step steps[] = {
      {"the first pass opens", false, 1, "sprites/mechanisms/switch_on.png", -kBarX, 1},
      {"the second closes", true, 0.5f, "sprites/mechanisms/switch_off.png", kBarX, -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Read before the pass, because the wheel may already turn during the frames that the pass
    // itself runs.
    const float gearBefore = level.Gear().LocalRotation();
    level.Pass();
    EXPECT_EQ(level.Gate().Lock(), s.closed);
    EXPECT_TRUE(level.Click().isPlaying());
    EXPECT_FLOAT_EQ(level.Click().pitch(), s.pitch);
    EXPECT_EQ(level.SwitchPicture(), s.picture);
    // Read after the pass, so that the distance covers exactly the one second that follows, about
    // 3.33 units.
    const float barBefore = level.Bar().LocalPosition().x;
    level.RunSeconds(1);
    EXPECT_NEAR(std::abs(level.Bar().LocalPosition().x - barBefore), kSlideSpeed, 0.1f) << "a steady slide";
    level.RunSeconds(2);
    EXPECT_NEAR(level.Bar().LocalPosition().x, s.barX, 0.04f) << "there after 8 units at 10/3 a second";
    const float turned = level.Gear().LocalRotation() - gearBefore;
    // Multiplying by the expected sign lets one check cover both directions: a turn of -300 with
    // sign -1 becomes 300.
    EXPECT_GT(turned * s.gearTurn, 200) << "the wheel turned while the bar slid";
    level.RunSeconds(1);
    EXPECT_FLOAT_EQ(level.Gear().LocalRotation() - gearBefore, turned) << "and stopped with it";
  }
}

TEST(GateAndSwitch, APassDuringASlideReversesFromWhereTheBarIs) {
  GateAndSwitch level;
  level.Pass();
  // Half of the 2.4 s slide brings the bar from 4 to about 0. The pass's own frames can add up to
  // 0.06 s, or 0.2 units, hence the tolerance below.
  level.RunSeconds(1.2f);
  const float middle = level.Bar().LocalPosition().x;
  ASSERT_NEAR(middle, 0, 0.2f);
  const float gear = level.Gear().LocalRotation();
  level.Pass();
  level.RunSeconds(0.3f);
  EXPECT_GT(level.Bar().LocalPosition().x, middle) << "heading back to the closed place";
  EXPECT_LT(level.Gear().LocalRotation(), gear) << "the wheel turns the other way";
  // From the middle only about 4 units remain, which take 1.2 s, so two seconds are ample.
  level.RunSeconds(2);
  EXPECT_NEAR(level.Bar().LocalPosition().x, kBarX, 0.04f);
}

TEST(GateAndSwitch, RestartPutsTheGateBackInItsStartStateAtOnce) {
  struct Case {
    const char* what;
    const char* overrides;
    bool startsClosed;
  };
  const Case cases[] = {
      {"the default switch: closed", "", true},
      {"a switch that starts the gate open", R"(, "m_is_begin_lock": false)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GateAndSwitch level(c.overrides);
    const float startX = c.startsClosed ? kBarX : -kBarX;
    const char* startPicture = c.startsClosed ? "sprites/mechanisms/switch_off.png" : "sprites/mechanisms/switch_on.png";
    EXPECT_EQ(level.Gate().Lock(), c.startsClosed);
    EXPECT_FLOAT_EQ(level.Bar().LocalPosition().x, startX);
    EXPECT_EQ(level.SwitchPicture(), startPicture);

    level.Pass();
    level.RunSeconds(1);  // mid-slide
    // No frame runs between the broadcast and the next three checks, so the reset has to happen
    // within the broadcast itself.
    level.test->events().Broadcast(game::events::kRestart);
    EXPECT_EQ(level.Gate().Lock(), c.startsClosed);
    EXPECT_FLOAT_EQ(level.Bar().LocalPosition().x, startX);
    EXPECT_EQ(level.SwitchPicture(), startPicture);
    const float gear = level.Gear().LocalRotation();
    // A slide still running would carry the bar over 3 units in this second, and the wheel would
    // turn with it.
    level.RunSeconds(1);
    EXPECT_FLOAT_EQ(level.Bar().LocalPosition().x, startX) << "the slide was stopped";
    EXPECT_FLOAT_EQ(level.Gear().LocalRotation(), gear);
  }
}

TEST(GateAndSwitch, TheBarMovesItsColliderAndStopsTheBall) {
  GateAndSwitch level;
  sb::GameObject* ball = level.test->world().Find("Ball");
  auto* body = ball->GetComponent<sb::Rigidbody2D>();
  // Dropped on the closed bar, the ball stays on it; once the gate has opened it falls through.
  body->SetGravityScale(1);
  ball->SetPosition({kBarX, 13, 0});
  level.RunSeconds(1);
  // The gate stands at y = 10 and the ball's radius is 1, so 0.6 is the height of the bar's top
  // above the gate's origin.
  EXPECT_NEAR(ball->Position().y, 10 + 0.6f + 1, 0.1f) << "resting on the bar";
  // The pass is done by hand here: the fall's speed is cleared and gravity switched off so that
  // the ball stays on the switch, and it then goes straight back above the bar.
  ball->SetPosition({-10, 0.8f, 0});
  body->SetVelocity({0, 0});
  body->SetGravityScale(0);
  level.test.RunFrames(2);
  ball->SetPosition({kBarX, 13, 0});
  body->SetGravityScale(1);
  // Three seconds cover the 2.4 s slide and the fall after it; a ball still held by the bar would
  // be near 11.6.
  level.RunSeconds(3);
  EXPECT_LT(ball->Position().y, 8) << "the open gate lets it through";
}

TEST(GateAndSwitch, ABarAtTheGearsPlaceHasNowhereToSlide) {
  // Neither child has a position, so bar and wheel share x = 0. The lock must still flip although
  // nothing moves.
  GateAndSwitch level("", R"({"name": "Gate", "position": [0, 10], "components": [{"type": "Gate"}],
                             "children": [{"name": "gate"}, {"name": "gear"}]})");
  const float gear = level.Gear().LocalRotation();
  level.Pass();
  level.test.RunFrames(1);
  EXPECT_FALSE(level.Gate().Lock());
  EXPECT_FLOAT_EQ(level.Bar().LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(level.Gear().LocalRotation(), gear);
}

TEST(GateAndSwitch, ASwitchWithoutAGateIsAnErrorThatNamesIt) {
  TestEngine test;
  try {
    // The load is expected to throw; if it returns, the next line records the failure.
    test.LoadSceneJson("Gates", R"({"objects": [{"template": "Prefabs/Mechanisms/Switch", "name": "LoneSwitch"}]})");
    ADD_FAILURE() << "the scene loaded";
  } catch (const std::exception& e) {
    // Searching for the text within the message allows for other words around it.
    EXPECT_NE(std::string(e.what()).find("LoneSwitch: SimpleToggle has no gate (m_gate)"), std::string::npos) << e.what();
  }
}

}  // namespace
