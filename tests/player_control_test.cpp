/*
 * Drives the ball's control through scripted touches in a small physics room and checks launching,
 * grounding, braking, aiming and loss of control. Tests that need a ball at rest first run
 * kSettleFrames. A Drag ends with the launch armed in m_mouse_button_up, and the next physics step
 * applies it and clears the flag; Launch does both. Script frames count from the next frame to
 * run, so the Run counts after a Touch decide which touch phase the checks see. The results are
 * read from the control's fields, the body's velocity and drag, and the arrow's marks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "game/core/game_events.h"
#include "platform/engine/engine.h"
#include "player_fixture.h"

namespace {

using player_test::BallRoom;
using player_test::Finger;
using player_test::FingerLine;
using player_test::FingersLine;

// At the default 0.02 s per frame this is 0.6 s, less than the second the rest check needs, so the
// ball is grounded by touching the floor and not by lying still.
constexpr int kSettleFrames = 30;  // the ball starts airborne, on the floor, and comes to rest
// Impulse for one unit of the launch vector; divided by the body's mass it gives the change in
// velocity.
constexpr float kImpulsePerUnit = 5;
const nlohmann::json kNoBounce = {{"CircleCollider2D", {{"bounciness", 0}}}};

// Compares each axis on its own. A failure is reported at these lines, so the text in `what` and
// the caller's trace tell which check it was.
void ExpectNear(sb::Vec2 actual, sb::Vec2 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

struct LaunchCase {
  const char* what;
  sb::Vec2 dragTo;              // drag units from where the finger went down
  sb::Vec2 launch;              // the expected launch vector
  bool grounded;                // after the launch
  bool velocityFollows = true;  // false where the floor takes the push
};

// The launch is the negated drag, cut to length 20: a drag of (-30, -40) has length 50, so it is
// scaled by 0.4 to give (12, 16). Leaving the ground takes an upward launch whose squared length
// is above 20: (2, 4) gives 4 + 16 = 20 and stays, (2, 4.5) gives 24.25 and flies.
TEST(BallLaunch, PushesOppositeToTheCappedDragAndLeavesTheGroundOnlyWhenStrongAndUpward) {
  const LaunchCase cases[] = {
      {"a short drag to the right launches to the left", {2, 0}, {-2, 0}, true},
      {"a zero drag launches nothing", {0, 0}, {0, 0}, true},
      {"squared length exactly 20 upward stays grounded", {-2, -4}, {2, 4}, true},
      {"a little stronger upward is airborne", {-2, -4.5f}, {2, 4.5f}, false},
      {"a drag longer than the cap launches at the cap", {0, -30}, {0, 20}, false},
      {"the cap keeps the drag's direction", {-30, -40}, {12, 16}, false},
      {"full strength sideways stays grounded", {30, 0}, {-20, 0}, true},
      {"full strength downward stays grounded", {0, 30}, {0, -20}, true, false},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.what);
    BallRoom room;
    room.Run(kSettleFrames);
    ASSERT_TRUE(room.Control().m_grounded_on);
    const sb::Vec3 before = room.Ball().Position();
    room.Launch({0, 0}, c.dragTo);
    EXPECT_NEAR(room.Control().m_direction.x, c.launch.x, 1e-4f);
    EXPECT_NEAR(room.Control().m_direction.y, c.launch.y, 1e-4f);
    EXPECT_FALSE(room.Control().m_mouse_button_up) << "the launch is applied once";
    EXPECT_EQ(room.Control().m_grounded_on, c.grounded);
    EXPECT_EQ(room.MarksRed(), !c.grounded) << "red while airborne";
    EXPECT_FALSE(room.MarksShown()) << "the release hides the arrow";
    // The tolerance is a fixed 2 plus 5 percent of the expected speed, as friction, drag and
    // gravity also act in the step.
    const sb::Vec2 expected = c.launch * (kImpulsePerUnit / room.Body().mass);
    if (c.velocityFollows) ExpectNear(room.Body().velocity(), expected, 2 + 0.05f * expected.Magnitude(), "velocity");
    // The velocity tolerance of 2 would let a small push through, so the zero drag is also held to
    // its position.
    if (c.launch == sb::Vec2{0, 0}) {
      EXPECT_NEAR(room.Ball().Position().x, before.x, 1e-3f) << "nothing moves";
      EXPECT_NEAR(room.Ball().Position().y, before.y, 1e-3f) << "nothing moves";
    }
  }
}

TEST(BallLaunch, OnlyTheFirstPhysicsStepOfAFrameLaunches) {
  BallRoom room;
  room.Run(kSettleFrames);
  room.Drag({0, 0}, {0, -4});
  // A physics step is 0.02 s, so a 0.04 s frame holds two. If the armed flag outlived the first
  // step, the speed would be near 40 / mass instead of 20 / mass.
  room.Run(1, 0.04);  // two physics steps in one frame
  const float once = 4 * kImpulsePerUnit / room.Body().mass;
  EXPECT_NEAR(room.Body().velocity().y, once, 5) << "launched once, less two steps of gravity";
}

// Both drags are cut to 20 units, so the two impulses are equal and opposite. The sideways launch
// leaves the ball grounded, which is what lets the second one through.
TEST(BallLaunch, AGroundedBallFlyingSidewaysMayBeLaunchedAgain) {
  BallRoom room;
  room.Run(kSettleFrames);
  room.Launch({0, 0}, {30, 0});
  ASSERT_LT(room.Body().velocity().x, -50);
  room.Launch({0, 0}, {-30, 0});
  EXPECT_GT(room.Body().velocity().x, -20) << "the second launch pushes back to the right";
  EXPECT_TRUE(room.Control().m_grounded_on);
}

TEST(BallLaunch, AReleaseInTheAirIsIgnoredAndHidesTheArrow) {
  BallRoom room({0, 20});
  room.Run(1);
  ASSERT_FALSE(room.Control().m_grounded_on) << "the ball starts airborne";
  // The first two frames run put the finger down and move it, which shows the arrow even in the
  // air; the next three include the release in frame 3.
  room.Touch({FingerLine(0, 0, {0, 0}, "began"), FingerLine(1, 0, {6, 0}, "moved"), FingerLine(3, 0, {6, 0}, "ended")});
  room.Run(2);
  EXPECT_TRUE(room.MarksShown());
  room.Run(3);
  EXPECT_FALSE(room.MarksShown());
  EXPECT_FALSE(room.Control().m_mouse_button_up);
  EXPECT_NEAR(room.Body().velocity().x, 0, 1e-3f) << "no launch";
  EXPECT_LT(room.Body().velocity().y, 0) << "still falling";
}

// One flight into a surface. The wall and ceiling flights are kept short so that the ball is
// checked before it can fall to the floor, which would ground it as well; minHeight confirms that.
struct SurfaceCase {
  const char* what;
  sb::Vec2 start;
  sb::Vec2 velocity;
  int frames;
  bool grounded;
  const char* groundObject;  // afterwards; null: none
  float minHeight;           // the ball is still above this: it did not reach the floor
};

// The ball starts airborne; which surfaces make it grounded depends on the contact's normal.
TEST(BallGround, FloorsAndWallsGroundTheBallCeilingsDoNot) {
  const SurfaceCase cases[] = {
      {"a floor (normal up)", {0, 3}, {0, -10}, 30, true, "Floor", 0},
      {"a wall (normal exactly sideways)", {8, 5}, {20, 0}, 8, true, "Wall", 3},
      {"a ceiling (normal down)", {-15, 5}, {0, 30}, 4, false, nullptr, 3},
  };
  for (const SurfaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    BallRoom room(c.start, kNoBounce);  // so that the ball stays in contact afterwards
    // No launch has turned the marks red here, so they are set by hand to match an airborne ball;
    // a grounding contact has to turn them white.
    room.Arrow().SetRed(true);
    room.Body().SetVelocity(c.velocity);
    room.Run(c.frames);
    EXPECT_EQ(room.Control().m_grounded_on, c.grounded);
    EXPECT_EQ(room.MarksRed(), !c.grounded);
    const sb::GameObject* ground = room.Control().m_ground_object;
    // A null ground becomes "none" on both sides, so that no null pointer is compared as text.
    EXPECT_EQ(ground ? ground->name() : "none", c.groundObject ? c.groundObject : "none");
    EXPECT_GT(room.Ball().Position().y, c.minHeight);
    // This matters for the ceiling, where the ball sets off upward at 30; the other two cases
    // start at 10 or less.
    EXPECT_LT(std::abs(room.Body().velocity().y), 29) << "the ball did meet the surface";
  }
}

// Without gravity the ball hangs at y = 3 and touches nothing, so only the rest check can ground
// it.
TEST(BallGround, ABallLyingStillInTheAirIsGroundedAfterOneSecond) {
  BallRoom room({0, 3}, {{"Rigidbody2D", {{"gravityScale", 0}}}});
  room.Arrow().SetRed(true);
  room.Run(45);
  EXPECT_FALSE(room.Control().m_grounded_on) << "0.9 s";
  room.Run(10);
  EXPECT_TRUE(room.Control().m_grounded_on) << "1.1 s";
  EXPECT_FALSE(room.MarksRed());
}

TEST(BallGround, MovingStopsTheRestCheckAndTheNextRestCountsAnew) {
  BallRoom room({0, 3}, {{"Rigidbody2D", {{"gravityScale", 0}}}});
  room.Run(25);
  // A single frame of motion has to be enough to clear the half second already counted.
  room.Body().SetVelocity({1, 0});
  room.Run(1);
  room.Body().SetVelocity({0, 0});
  room.Run(45);
  EXPECT_FALSE(room.Control().m_grounded_on) << "0.9 s since the ball stopped, 1.4 s since the start";
  room.Run(10);
  EXPECT_TRUE(room.Control().m_grounded_on);
}

// The time at rest adds up across the pause: 25 frames before it and 30 after it make 1.1 s of
// game time, while the 50 paused frames add nothing.
TEST(BallGround, TheRestCheckStandsStillWhileTheGameIsPausedAndSoDoesAnArmedLaunch) {
  BallRoom room({0, 3}, {{"Rigidbody2D", {{"gravityScale", 0}}}});
  room.Run(25);
  room.engine().time().SetTimeScale(0);
  room.Run(50);
  EXPECT_FALSE(room.Control().m_grounded_on) << "one second of real time, half a second of game time";
  room.engine().time().SetTimeScale(1);
  room.Run(30);
  ASSERT_TRUE(room.Control().m_grounded_on);

  // The launch is armed when Drag returns but waits for a physics step, and none runs at time
  // scale 0. The armed flag must survive the paused frames.
  room.Drag({0, 0}, {3, 0});
  room.engine().time().SetTimeScale(0);
  room.Run(5);
  EXPECT_EQ(room.Body().velocity(), (sb::Vec2{0, 0})) << "paused";
  room.engine().time().SetTimeScale(1);
  room.Run(1);
  EXPECT_LT(room.Body().velocity().x, -5) << "launched by the first step after the pause";
}

TEST(BallBrake, TheFingerOnARestingBallRaisesTheDragUntilTheRelease) {
  BallRoom room;
  room.Run(kSettleFrames);
  const float normal = room.Body().linearDrag;
  // The Run calls below stop after frame 0 (down), after frame 2 (moved, then held) and after
  // frame 3 (released).
  room.Touch({FingerLine(0, 0, {0, 0}, "began"), FingerLine(1, 0, {1, 0}, "moved"), FingerLine(3, 0, {1, 0}, "ended")});
  room.Run(1);
  EXPECT_EQ(room.Body().linearDrag, room.Control().m_break_drag);
  EXPECT_EQ(room.Body().linearDrag, 10);
  room.Run(2);
  EXPECT_EQ(room.Body().linearDrag, 10) << "moving and holding still";
  room.Run(1);
  EXPECT_EQ(room.Body().linearDrag, normal) << "released";
}

// The brake needs both a finger and a ground object. The second room takes the ground away by
// setting the velocity, with no launch involved, and the last two frames check that the held
// finger does not bring the brake back.
TEST(BallBrake, NoBrakeInTheAirAndNoneOnceTheBallLeavesItsGround) {
  BallRoom airborne({0, 20});
  airborne.Touch({FingerLine(0, 0, {0, 0}, "began")});
  airborne.Run(2);
  EXPECT_EQ(airborne.Body().linearDrag, airborne.Control().m_linear_drag);

  BallRoom room;
  room.Run(kSettleFrames);
  room.Touch({FingerLine(0, 0, {0, 0}, "began")});
  room.Run(2);
  ASSERT_EQ(room.Body().linearDrag, 10);
  room.Body().SetVelocity({0, 30});
  room.Run(2);  // the contact ends in the step after the one that lifts the ball
  EXPECT_EQ(room.Control().m_ground_object, nullptr);
  EXPECT_EQ(room.Body().linearDrag, room.Control().m_linear_drag) << "the finger is still down";
  room.Run(2);
  EXPECT_EQ(room.Body().linearDrag, room.Control().m_linear_drag);
}

// A quick second tap (a double tap on a phone) comes down in the frame that launches, while the
// ball still touches the floor it leaves.
TEST(BallBrake, AFingerDownJustAfterAStrongLaunchLeavesTheFlightAsItWas) {
  // Runs the same flight in a fresh room, with or without the tap, so that the two velocities can
  // be compared almost exactly.
  auto flight = [](bool tapAgain) {
    BallRoom room;
    room.Run(kSettleFrames);
    // Drag and not Launch: the launch is still armed when the tap's script begins, so its frame 0
    // is the frame that launches. The drag is just under 19 units long and is not capped.
    room.Drag({0, 0}, {-6, -18});
    if (tapAgain) room.Touch({FingerLine(0, 0, {0, 0}, "began"), FingerLine(8, 0, {0, 0}, "ended")});
    room.Run(10);
    return room.Body().velocity();
  };
  const sb::Vec2 alone = flight(false);
  ASSERT_GT(alone.y, 20) << "still rising";
  ExpectNear(flight(true), alone, 1e-4f, "with a finger down just after the launch");
}

// Only a finger that ends counts as a release. The six frames run well past the cancel in frame 2,
// so a late reaction would show as well.
TEST(BallBrake, ACancelledTouchKeepsTheArrowAndTheBrakeAndLaunchesNothing) {
  BallRoom room;
  room.Run(kSettleFrames);
  room.Touch(
      {FingerLine(0, 0, {0, 0}, "began"), FingerLine(1, 0, {3, 0}, "moved"), FingerLine(2, 0, {3, 0}, "canceled")});
  room.Run(6);
  EXPECT_TRUE(room.MarksShown());
  EXPECT_FALSE(room.Control().m_mouse_button_up);
  EXPECT_EQ(room.Body().linearDrag, 10);
  EXPECT_NEAR(room.Body().velocity().x, 0, 0.05f);
}

// With a second finger down, the anchor moves to the previous drag point. In frame 2 the direction
// is 6 - 7 = -1, and in frame 3 it is 7 - 7.5 = -0.5; with a fixed anchor they would be -7 and
// -7.5.
TEST(BallDrag, ASecondFingerMakesTheAnchorFollowTheDrag) {
  BallRoom room;
  room.Run(kSettleFrames);
  room.Touch({FingerLine(0, 0, {0, 0}, "began"), FingerLine(1, 0, {6, 0}, "moved"),
              FingersLine(2, {Finger(0, {7, 0}, "moved"), Finger(1, {-5, 5}, "began")}),
              FingerLine(3, 0, {7.5f, 0}, "moved")});
  room.Run(2);
  EXPECT_EQ(room.Control().m_direction, (sb::Vec3{-6, 0, 0}));
  room.Run(1);
  EXPECT_EQ(room.Control().m_direction, (sb::Vec3{-1, 0, 0})) << "from the last frame's drag point";
  room.Run(1);
  EXPECT_EQ(room.Control().m_direction, (sb::Vec3{-0.5f, 0, 0}));
  EXPECT_EQ(room.Arrow().Direction, room.Control().m_direction) << "the preview flies the launch's way";
}

TEST(BallControl, DisableControlDropsTheArmedLaunchUntilEnableControl) {
  BallRoom room;
  room.Run(kSettleFrames);
  room.Drag({0, 0}, {3, 0});
  ASSERT_TRUE(room.Control().m_mouse_button_up);
  room.engine().events().Broadcast(game::events::kDisableControl);
  room.Run(3);
  EXPECT_NEAR(room.Body().velocity().x, 0, 0.05f) << "the armed launch is dropped";
  EXPECT_FALSE(room.Control().m_is_emable_control);

  // Drag runs past the release, so the extra frame would apply a launch if one had been armed. The
  // Launch further down shows that control comes back in full.
  room.Drag({0, 0}, {3, 0});
  room.Run(1);
  EXPECT_FALSE(room.MarksShown());
  EXPECT_NEAR(room.Body().velocity().x, 0, 0.05f) << "touches do nothing while control is off";

  room.engine().events().Broadcast(game::events::kEnableControl);
  room.Launch({0, 0}, {3, 0});
  EXPECT_LT(room.Body().velocity().x, -5);
}

// A way to take the ball from the player and its way back. Both get the room as an argument, since
// each case runs in a room of its own.
struct TakeAwayCase {
  const char* what;
  std::function<void(BallRoom&)> takeAway, giveBack;
};

// A replay button is pressed while the ball is dead or in the portal; the press must not
// launch the ball when it is back, with the last launch of the previous try.
TEST(BallControl, AFingerThatWentDownWhileTheBallWasOutOfControlLaunchesNothing) {
  const TakeAwayCase cases[] = {
      {"control off (the portal), then on",
       [](BallRoom& r) { r.engine().events().Broadcast(game::events::kDisableControl); },
       [](BallRoom& r) { r.engine().events().Broadcast(game::events::kEnableControl); }},
      {"the ball deactivated (a death), then back as the spawner brings it",
       [](BallRoom& r) { r.Ball().SetActive(false); },
       [](BallRoom& r) {
         r.Ball().SetActive(true);
         r.Body().SetAngularVelocity(0);
       }},
  };
  for (const TakeAwayCase& c : cases) {
    SCOPED_TRACE(c.what);
    BallRoom room;
    room.Run(kSettleFrames);
    // Leaves a direction from an earlier launch in the control, which a stray release could fire
    // again.
    room.Launch({0, 0}, {3, 0});
    room.Run(20);
    ASSERT_TRUE(room.Control().m_grounded_on);
    c.takeAway(room);
    // The finger goes down in the one frame without control and lifts in frame 2, after the ball
    // is back, so the control sees a release whose press it did not take.
    room.Touch({FingerLine(0, 0, {0, 0}, "began"), FingerLine(2, 0, {0, 0}, "ended")});
    room.Run(1);
    c.giveBack(room);
    // Taken after the ball is back, as the two cases may return it with different velocities. A
    // repeat of the earlier launch would add about 15 / mass, well beyond the tolerance.
    const sb::Vec2 before = room.Body().velocity();
    room.Run(3);
    EXPECT_NEAR(room.Body().velocity().x, before.x, 0.5f) << "no launch";
    EXPECT_FALSE(room.MarksShown());
  }
}

TEST(BallControl, ADeathWhileAimingLeavesNoBrakeOnTheRespawnedBall) {
  BallRoom room;
  room.Run(kSettleFrames);
  room.Touch({FingerLine(0, 0, {0, 0}, "began")});
  room.Run(2);
  ASSERT_EQ(room.Body().linearDrag, 10);
  room.Ball().SetActive(false);
  room.Ball().SetPosition({0, 20, 0});
  room.Ball().SetActive(true);
  // No frame has run since the ball was switched off, so the ground and the brake must be reset by
  // the switching itself and not by a later update.
  EXPECT_EQ(room.Control().m_ground_object, nullptr);
  EXPECT_EQ(room.Body().linearDrag, room.Control().m_linear_drag);
  room.Run(2);
  EXPECT_EQ(room.Body().linearDrag, room.Control().m_linear_drag) << "the finger is still down";
}

}  // namespace
