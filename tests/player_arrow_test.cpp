/*
 * Checks the aiming preview through the positions, colour and visibility of its marks in a ball
 * room. Gravity is set on the physics before each preview call, because the preview reads it at
 * that moment. The placement tests then compare marks with a ballistic path worked out by hand,
 * while the last one follows colour and visibility as separate states.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_2d.h"
#include "player_fixture.h"

namespace {

using player_test::BallRoom;

struct PreviewCase {
  const char* what;
  sb::Vec2 gravity;
  sb::Vec2 pos;
  sb::Vec2 velocity;  // the drag vector given to the preview
  int mark;           // 1-based, along the path
  sb::Vec2 expected;
  sb::Vec3 direction;
};

// The marks fly opposite to the drag, k steps of time apart, under 0.266 of the gravity.
TEST(ArrowPreview, PlacesTheMarksAlongTheFlightOppositeToTheDrag) {
  // The time step grows evenly from 0.05 s at no drag to 0.5 s at length 8, so length 4 gives
  // 0.275 s. For the drag (-10, 10) the first mark is at x = 10 * 0.5 = 5 and y = -10 * 0.5 - 9.81
  // * 0.25 * 0.266 = -5.652.
  const PreviewCase cases[] = {
      {"a zero drag: gravity only, 0.05 s apart (first mark)", {0, -9.81f}, {2, 3}, {0, 0}, 1,
       {2, 3 - 9.81f * 0.0025f * 0.266f}, {0, 0, 0}},
      {"a zero drag: gravity only, 0.05 s apart (second mark)", {0, -9.81f}, {2, 3}, {0, 0}, 2,
       {2, 3 - 9.81f * 0.01f * 0.266f}, {0, 0, 0}},
      {"a drag of length 4: 0.275 s apart, the fifth mark at 1.375 s", {0, -9.81f}, {0, 0}, {4, 0}, 5,
       {-5.5f, -9.81f * 1.375f * 1.375f * 0.266f}, {-4, 0, 0}},
      {"a drag of 8 or more: 0.5 s apart", {0, -9.81f}, {0, 0}, {-10, 10}, 1, {5, -5.652f}, {10, -10, 0}},
      {"gravity is read at the call", {0, -20}, {0, 0}, {-10, 10}, 1, {5, -5 - 20 * 0.25f * 0.266f},
       {10, -10, 0}},
  };
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.what);
    BallRoom room;
    room.engine().Get<sb::Physics2D>().SetGravity(c.gravity);
    room.Arrow().SetTrajectoryLine(c.pos, c.velocity);
    const sb::Vec3 at = room.Marks().at(c.mark - 1)->Position();
    EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-3f);
    EXPECT_EQ(at.z, 0);
    EXPECT_EQ(room.Arrow().Direction, c.direction);
  }
}

TEST(ArrowPreview, MarksKeepEvenTimeStepsToTheLast) {
  BallRoom room;
  room.engine().Get<sb::Physics2D>().SetGravity({0, 0});
  room.Arrow().SetTrajectoryLine({0, 0}, {0, -4});
  const auto marks = room.Marks();
  // Without this an empty list of marks would pass the loop below.
  ASSERT_GE(marks.size(), 8u);
  // With no gravity the heights are plain multiples of 4 * 0.275: 1.1, 2.2, 3.3 and so on.
  for (size_t k = 0; k < marks.size(); ++k)
    EXPECT_NEAR(marks[k]->Position().y, 4 * 0.275f * static_cast<float>(k + 1), 1e-4f) << "mark " << k + 1;
}

TEST(ArrowPreview, ColourIsKeptWhileHiddenAndShowsOnTheNextShow) {
  BallRoom room;
  EXPECT_FALSE(room.MarksShown()) << "the arrow starts hidden";
  room.Arrow().SetRed(true);
  EXPECT_FALSE(room.MarksShown());
  room.Arrow().SetShow(true);
  EXPECT_TRUE(room.MarksShown());
  EXPECT_TRUE(room.MarksRed());
  room.Arrow().SetRed(false);
  EXPECT_FALSE(room.MarksRed());
  room.Arrow().SetShow(false);
  EXPECT_FALSE(room.MarksShown());
}

}  // namespace
