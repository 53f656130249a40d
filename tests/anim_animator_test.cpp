// Animators driven through real scenes: transitions, events, update modes and tracks.
#include <gtest/gtest.h>

#include "platform/anim/animation_events.h"
#include "platform/anim/animator.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

// Receives animation events, as game components such as a spike's KickEnd do.
class EventProbe : public sb::Component {
 public:
  int hits = 0;
  void Hit() { ++hits; }
  void Hide() { gameObject().SetActive(false); }
  // Plays the state that is already running, from inside its own event pass.
  void Restart() { GetComponent<sb::Animator>()->Play("Run"); }
};

// One object "Thing" with an animator on the given controller, a probe, a sprite renderer
// and a child "Part".
class AnimatedThing {
 public:
  // `animatorFields` is pasted straight after the controller's value, so it must bring its own
  // leading comma, as in `, "updateMode": "unscaledTime"`. Left empty, the JSON is still valid.
  explicit AnimatedThing(const std::string& controller, const std::string& animatorFields = "") {
    sb::Engine& engine = scene.engine();
    // The component type and the controller file are in place before Load, because the scene text
    // names both.
    engine.registry().Register<EventProbe>("EventProbe");
    sb::AddAnimationEvent<EventProbe>(engine, "Hit", &EventProbe::Hit);
    sb::AddAnimationEvent<EventProbe>(engine, "Hide", &EventProbe::Hide);
    sb::AddAnimationEvent<EventProbe>(engine, "Restart", &EventProbe::Restart);
    scene.WriteFile("anim/Test.json", controller);
    scene.Load(R"({"objects": [{"name": "Thing", "components": [
        {"type": "Animator", "controller": "anim/Test.json")" + animatorFields + R"(},
        {"type": "EventProbe"},
        {"type": "SpriteRenderer", "sprite": "sprites/ui/fade.png"}],
      "children": [{"name": "Part"}]}]})");
  }
  sb::GameObject& Object() { return scene.Find("Thing"); }
  sb::Animator& Anim() { return *Object().GetComponent<sb::Animator>(); }
  int Hits() { return Object().GetComponent<EventProbe>()->hits; }
  sb::Color Tint() { return Object().GetComponent<sb::SpriteRenderer>()->color; }
  bool Logged(const std::string& text) {
    for (auto& line : scene.engine().log().Captured())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  testing_support::RenderScene scene;
};

// A controller with one state "Run" playing the clip written as `clipFields`.
std::string OneClip(const std::string& clipFields) {
  // `clipFields` lands after a comma inside the clip's braces, so it needs at least one field and
  // no leading comma. The state has no transitions: a clip that doesn't loop simply stands at its
  // end.
  return R"({"states": [{"name": "Run", "clip": "c"}], "clips": [{"name": "c", )" + clipFields + "}]}";
}

// A spike: rests in Idle, kicks on a trigger, calls Hit at the end of the kick, rests again.
constexpr const char* kSpike = R"({
  "triggers": ["Kick"],
  "states": [
    {"name": "Idle", "transitions": [{"to": "Kick", "trigger": "Kick"}]},
    {"name": "Kick", "clip": "kick", "transitions": [{"to": "Idle", "atEnd": true}]}
  ],
  "clips": [{"name": "kick", "length": 0.2,
             "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.2, "value": [0, 2]}]}],
             "events": [{"time": 0.2, "function": "Hit"}]}]
})";

TEST(Animator, TriggerStartsTheKickWhichReturnsToIdleAtItsEnd) {
  AnimatedThing spike(kSpike);
  // With no trigger set, the frames pass in Idle, the first state listed and so the one entered by
  // default.
  spike.scene.Run(3);
  EXPECT_EQ(spike.Anim().CurrentStateName(), "Idle");
  spike.Anim().SetTrigger("Kick");
  EXPECT_TRUE(spike.Anim().IsTriggerSet("Kick"));
  // One frame of 0.02 s both takes the transition and advances the new clip: 0.02 of 0.2 s is a
  // tenth of the way, which puts y at 0.2 of its 2 units.
  spike.scene.Run(1);
  EXPECT_EQ(spike.Anim().CurrentStateName(), "Kick");
  EXPECT_FALSE(spike.Anim().IsTriggerSet("Kick"));  // taken by the transition
  EXPECT_NEAR(spike.Object().LocalPosition().y, 0.2f, 1e-4);
  EXPECT_NEAR(spike.Anim().NormalizedTime(), 0.1f, 1e-4);
  // Ten frames in Kick make 0.2 s, the whole clip. The last one reaches the event key and the
  // atEnd transition together, and the event must not be lost to the transition. Idle has no clip,
  // so y stays at 2.
  spike.scene.Run(9);
  EXPECT_EQ(spike.Anim().CurrentStateName(), "Idle");
  EXPECT_EQ(spike.Hits(), 1);
  EXPECT_NEAR(spike.Object().LocalPosition().y, 2, 1e-4);
}

TEST(Animator, TriggersByHashResetAndUnknown) {
  AnimatedThing spike(kSpike);
  const int32_t kick = sb::Animator::StringToHash("Kick");
  spike.Anim().SetTrigger(kick);
  // Set and reset fall between two frames, so the transition never sees the trigger.
  spike.Anim().ResetTrigger(kick);
  spike.scene.Run(2);
  EXPECT_EQ(spike.Anim().CurrentStateName(), "Idle");
  spike.Anim().SetTrigger(kick);
  spike.scene.Run(1);
  EXPECT_TRUE(spike.Anim().IsInState("Kick"));
  // Unknown names are logged at once, without a frame in between, and do not throw.
  spike.Anim().SetTrigger("Jump");
  EXPECT_TRUE(spike.Logged("no trigger"));
  spike.Anim().Play("Fly");
  EXPECT_TRUE(spike.Logged("no state"));
}

TEST(Animator, EventFiresOncePerPassOfItsKey) {
  struct Case {
    const char* what;
    const char* clip;
    int frames;
    double dt;
    // Frames times dt gives the time played. 100 frames of 0.02 s are 2 s, or four passes of a 0.5
    // s loop; two steps of 1 s cover the same four passes, two in each step. With keys at both
    // ends, 0.6 s meets the key at 0, the one at 0.5 and the next pass's 0: three hits.
    int hits;
  } cases[] = {
      {"one-shot clip: its end, then standing at the end", R"("length": 0.2, "events": [{"time": 0.2, "function": "Hit"}])",
       50, 0.02, 1},
      {"a key at time 0 fires on entry", R"("length": 1, "events": [{"time": 0, "function": "Hit"}])", 10, 0.02, 1},
      {"a key in the middle", R"("length": 1, "events": [{"time": 0.5, "function": "Hit"}])", 100, 0.02, 1},
      {"looping: every pass", R"("length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Hit"}])", 100,
       0.02, 4},
      {"looping: several passes in one long step",
       R"("length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Hit"}])", 2, 1.0, 4},
      {"looping: keys at both ends",
       R"("length": 0.5, "loop": true, "events": [{"time": 0, "function": "Hit"}, {"time": 0.5, "function": "Hit"}])", 30,
       0.02, 3},
  };
  for (const Case& c : cases) {
    // A new scene for each case, so the count starts at 0.
    AnimatedThing thing(OneClip(c.clip), R"(, "updateMode": "unscaledTime")");
    thing.scene.Run(c.frames, c.dt);
    EXPECT_EQ(thing.Hits(), c.hits) << c.what;
  }
}

TEST(Animator, EventThatSwitchesTheObjectOffEndsThePassAndReenablingStartsOver) {
  // A pooled effect that despawns itself at its end: hidden once, and again after each reuse.
  AnimatedThing fx(OneClip(R"("length": 0.1, "events": [{"time": 0.1, "function": "Hit"}, {"time": 0.1, "function": "Hide"},
                                                      {"time": 0.1, "function": "Hit"}])"));
  // Ten frames are 0.2 s, twice the clip's length. The three events share one time and run in the
  // order written: Hit, Hide, then the Hit that must be dropped.
  fx.scene.Run(10);
  EXPECT_FALSE(fx.Object().activeSelf());
  EXPECT_EQ(fx.Hits(), 1);  // the Hit after Hide is not called on a switched-off object
  fx.Object().SetActive(true);
  // Switching the object on rewinds the clip at once, before another frame runs. The second run
  // therefore reaches the end again and adds one hit, not two.
  EXPECT_NEAR(fx.Anim().NormalizedTime(), 0, 1e-6);
  fx.scene.Run(10);
  EXPECT_EQ(fx.Hits(), 2);
}

TEST(Animator, EventThatRestartsTheStateDoesNotRunTheRestOfThePass) {
  AnimatedThing loop(OneClip(R"("length": 0.1, "events": [{"time": 0.1, "function": "Restart"}, {"time": 0.1, "function": "Hit"}])"));
  // 0.4 s is time for several ends of the 0.1 s clip. At each one Restart comes first and begins a
  // new pass, so the Hit behind it at the same time is never reached.
  loop.scene.Run(20);
  EXPECT_EQ(loop.Hits(), 0);
  EXPECT_EQ(loop.Anim().CurrentStateName(), "Run");
}

TEST(Animator, MissingEventReceiverIsLoggedWithTheObjectPath) {
  AnimatedThing thing(OneClip(R"("length": 0.1, "events": [{"time": 0.05, "function": "go_to_main_menu"}])"));
  // Five frames are 0.1 s, past the key at 0.05. No receiver is registered under that name, and
  // the run goes on with a log line instead of an exception.
  thing.scene.Run(5);
  EXPECT_TRUE(thing.Logged("animation event go_to_main_menu"));
  EXPECT_TRUE(thing.Logged("Thing"));
}

TEST(Animator, UnscaledModeRunsWhileTheGameIsPausedAndNormalModeWaits) {
  const std::string slide = OneClip(
      R"("length": 1, "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [10, 0]}]}])");
  AnimatedThing panel(slide, R"(, "updateMode": "unscaledTime")");
  AnimatedThing decor(slide);
  for (AnimatedThing* t : {&panel, &decor}) {
    t->scene.engine().time().SetTimeScale(0);
    // 25 frames of 0.02 s are half a second of real time: the unscaled clip gets to 5 of its 10
    // units, while the other stays at 0.
    t->scene.Run(25);
  }
  EXPECT_NEAR(panel.Object().LocalPosition().x, 5, 1e-3);
  EXPECT_NEAR(decor.Object().LocalPosition().x, 0, 1e-6);
  // Speed multiplies the clip's time: 0.2 s at speed 2 plays 0.4 s, so x is 4. Had the paused
  // frames been counted as well, it would be 9.
  decor.Anim().speed = 2;
  decor.scene.engine().time().SetTimeScale(1);
  decor.scene.Run(10);
  EXPECT_NEAR(decor.Object().LocalPosition().x, 4, 1e-3);
}

TEST(Animator, TracksSetTheirPropertiesLinearlyOrInSteps) {
  AnimatedThing thing(OneClip(R"("length": 1, "tracks": [
      {"property": "color", "keys": [{"time": 0, "value": "#FFFFFFFF"}, {"time": 1, "value": "#00000000"}]},
      {"property": "rotation", "interpolation": "step", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]},
      {"property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [3, 5]}]},
      {"path": "Part", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.6, "value": false}]},
      {"property": "sprite", "keys": [{"time": 0, "value": "sprites/ui/fade.png"}, {"time": 0.7, "value": "sprites/ui/fade_black.png"}]}
  ])"));
  // Held by reference, so it can still be checked after its track has switched it off.
  sb::GameObject& part = *thing.Object().Find("Part");
  thing.scene.Run(20);  // 0.4 s
  // At 0.4 of the way from 1 to 0 the channels stand at 0.6. Scale y goes from 1 to 5, hence 1 + 4
  // * 0.4 = 2.6, and its two-number keys leave z at 1. The stepped rotation holds its first value
  // until the next key.
  EXPECT_NEAR(thing.Tint().r, 0.6f, 1e-4);
  EXPECT_NEAR(thing.Tint().a, 0.6f, 1e-4);
  EXPECT_EQ(thing.Object().LocalRotation(), 0);
  EXPECT_NEAR(thing.Object().LocalScale().y, 2.6f, 1e-4);
  EXPECT_EQ(thing.Object().LocalScale().z, 1);
  EXPECT_TRUE(part.activeSelf());
  // A stepped value changes on the frame that reaches its key, with no blend on the way.
  thing.scene.Run(5);  // 0.5 s
  EXPECT_EQ(thing.Object().LocalRotation(), 90);
  // The active key at 0.6 has been passed and the sprite key at 0.7 is just reached.
  thing.scene.Run(10);  // 0.7 s
  EXPECT_FALSE(part.activeSelf());
  EXPECT_EQ(thing.Object().GetComponent<sb::SpriteRenderer>()->sprite->path, "sprites/ui/fade_black.png");
}

TEST(Animator, PlayEntersAStateFromItsStart) {
  AnimatedThing thing(R"({"states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "a"}],
    "defaultState": "B",
    "clips": [{"name": "a", "length": 1, "loop": true, "events": [{"time": 0, "function": "Hit"}]}]})");
  // The default state is entered by the load itself, before any frame; here it is the second one
  // listed.
  EXPECT_EQ(thing.Anim().CurrentStateName(), "B");
  thing.scene.Run(10);
  // Playing the current state is not ignored: it rewinds to 0. The first ten frames, 0.2 s of a 1
  // s loop, gave a single hit.
  thing.Anim().Play("B");
  EXPECT_NEAR(thing.Anim().NormalizedTime(), 0, 1e-6);
  thing.scene.Run(1);
  EXPECT_EQ(thing.Hits(), 2);  // the key at 0 again
  // A state can be named by hash too, and the switch shows without a frame.
  thing.Anim().Play(sb::Animator::StringToHash("A"));
  EXPECT_TRUE(thing.Anim().IsInState("A"));
}

}  // namespace
