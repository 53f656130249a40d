/*
 * Builds small roads and a saw as scene JSON, runs them in a test engine and checks how waypoints
 * link, how the track is drawn, how the saw travels and how it recovers from a restart or from
 * being switched off. The JSON helpers nest: stops become waypoints, waypoints become the children
 * of a road, and roads and a saw are joined with commas into one scene. The level fixture loads
 * that scene and samples the saw after each frame, so journeys are compared as lists of waypoint
 * names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/core/game_events.h"
#include "game/hazards/enemy_move_to_point.h"
#include "game/hazards/road_track.h"
#include "game/hazards/saw.h"
#include "game/hazards/way_point.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;
using game::Saw;
using game::WayPoint;

// One waypoint of a road under test. The constructor's defaults let a case write only what matters
// to it: {"P0", 0, 0} is a plain MOVE_NEXT stop without a bridge.
struct Stop {
  Stop(std::string name_, float x_, float y_, std::string kind_ = "MOVE_NEXT", float wait_ = 1, std::string bridge_ = "")
      : name(std::move(name_)), x(x_), y(y_), kind(std::move(kind_)), wait(wait_), bridge(std::move(bridge_)) {}
  std::string name;
  float x, y;
  std::string kind;
  float wait;
  std::string bridge;  // path of the bridged waypoint's object
};

// Pastes the strings into the JSON unescaped, so a name, kind or bridge path must not hold a quote
// or a backslash.
std::string WayPointJson(const Stop& s) {
  std::string fields = R"("m_state_way_point": ")" + s.kind + R"(", "m_wait_second": )" + std::to_string(s.wait);
  // Left out when empty, so that the waypoint keeps whatever its template has instead of getting
  // an empty path.
  if (!s.bridge.empty()) fields += R"(, "m_bridge": ")" + s.bridge + "\"";
  return R"({"template": "Prefabs/Hazards/WayPoint", "name": ")" + s.name + R"(", "position": [)" +
         std::to_string(s.x) + ", " + std::to_string(s.y) + R"(], "overrides": {"WayPoint": {)" + fields + "}}}";
}

// The children keep the order of `stops`, and the tests count on it: a road links its waypoints in
// child order.
std::string RoadJson(const std::string& name, const std::string& state, const std::vector<Stop>& stops) {
  std::string children;
  for (const Stop& s : stops) children += (children.empty() ? "" : ", ") + WayPointJson(s);
  return R"({"template": "Prefabs/Hazards/Road", "name": ")" + name + R"(", "overrides": {"WayPointsManager": {"m_state": ")" +
         state + R"("}}, "children": [)" + children + "]}";
}

// The object is always named "Saw", which is the name SawLevel looks up, so a scene should hold
// only one of these.
std::string SawJson(float x, float y, const std::string& direction = "MOVE_FORWARD", const std::string& state = "FIND_WAY_POINTS",
                    float speed = 10) {
  return R"({"template": "Prefabs/Hazards/SawRoad", "name": "Saw", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + R"(], "overrides": {"Saw": {"m_state_directions": ")" + direction +
         R"(", "m_state_move_way_points": ")" + state + R"("}, "EnemyMoveToPoint": {"m_speed": )" + std::to_string(speed) + "}}}";
}

// A level of roads and one saw; notes the waypoints the saw reaches, in order.
class SawLevel {
 public:
  explicit SawLevel(const std::string& objects, uint32_t seed = 1) {
    // Seeded before the scene loads, so that a random draw made during loading is repeatable as
    // well.
    test->random().SetSeed(seed);
    test.LoadSceneJson("Saws", R"({"objects": [)" + objects + "]}");
    // Null when the scene has only roads, as in the link and track tests. Those must advance the
    // engine with test.RunFrames, because Run and Component dereference the saw.
    saw = test->world().Find("Saw");
  }
  Saw& Component() { return *saw->GetComponent<Saw>(); }
  WayPoint* Point(const std::string& path) { return test->world().Find(path)->GetComponent<WayPoint>(); }
  // Runs frames, noting each waypoint the saw comes within its stop distance of.
  void Run(double seconds) {
    // A frame counts as 0.02 s. Adding 0.5 rounds to the nearest frame: 3.3 s is 165 frames even
    // if the division comes out a hair below 165.
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
      test.RunFrames(1);
      NoteReached();
    }
  }
  // Appends a waypoint only when its name differs from the last one noted, so a saw that waits at
  // P1 for a hundred frames adds a single "P1". Names therefore have to be unique across the roads
  // of a scene.
  void NoteReached() {
    std::vector<WayPoint*> points;
    for (auto& root : test->world().Roots()) root->GetComponentsInChildren<WayPoint>(points);
    for (WayPoint* p : points) {
      // The reach has to be wider than a frame's travel, or a fast saw could jump past a waypoint
      // unnoticed: at speed 20 it covers 0.4 a frame, against a circle 1.1 across.
      if ((p->gameObject().Position() - saw->Position()).Magnitude() > 0.55f) continue;
      if (reached.empty() || reached.back() != p->gameObject().name()) reached.push_back(p->gameObject().name());
    }
  }
  // Gives fewer than n names when the saw reached fewer, so that a short journey fails the
  // comparison instead of reading past the end.
  std::vector<std::string> First(size_t n) const {
    return {reached.begin(), reached.begin() + static_cast<long>(std::min(n, reached.size()))};
  }

  TestEngine test;
  sb::GameObject* saw = nullptr;
  std::vector<std::string> reached;
};

using Names = std::vector<std::string>;

// The links are read straight after loading, with no frame run, so they must be in place by then.
// The two-waypoint case is LOOPED and still gets no links, which pins the lower limit of three.
TEST(SawRoads, LinkTheirWaypointsInChildOrderFromThreeOn) {
  const std::vector<Stop> three = {{"P0", 0, 0}, {"P1", 4, 0}, {"P2", 8, 0}};
  struct Case {
    const char* what;
    std::string state;
    std::vector<Stop> stops;
    Names next;  // of each waypoint, "" for none
    Names prev;
  };
  const Case cases[] = {
      {"two waypoints keep their authored (empty) links", "LOOPED", {{"P0", 0, 0}, {"P1", 4, 0}}, {"", ""}, {"", ""}},
      {"an open road", "NOTLOOPED", three, {"P1", "P2", ""}, {"", "P0", "P1"}},
      {"a loop", "LOOPED", three, {"P1", "P2", "P0"}, {"P2", "P0", "P1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SawLevel level(RoadJson("Road", c.state, c.stops));
    for (size_t i = 0; i < c.stops.size(); ++i) {
      WayPoint* p = level.Point("Road/" + c.stops[i].name);
      // A missing link reads as "", so one comparison covers both a wrong neighbour and an absent
      // one.
      EXPECT_EQ(p->m_next ? p->m_next->gameObject().name() : "", c.next[i]) << c.stops[i].name;
      EXPECT_EQ(p->m_prev ? p->m_prev->gameObject().name() : "", c.prev[i]) << c.stops[i].name;
    }
  }
}

// How far `p` is from the segment a-b.
float DistanceToSegment(sb::Vec2 p, sb::Vec2 a, sb::Vec2 b) {
  // Projects p onto the line and clamps the result to the segment: for p (5, 1) and the segment
  // (0, 0) to (4, 0), t is 20 / 16, clamped to 1, and the distance is that to (4, 0), about 1.41.
  // The ends must differ, since equal ones would divide zero by zero.
  const sb::Vec2 ab = b - a;
  const float t = sb::Clamp01(sb::Vec2::Dot(p - a, ab) / sb::Vec2::Dot(ab, ab));
  return sb::Vec2::Distance(p, a + ab * t);
}

// Stretches as text, so that a failure shows which one is wrong.
std::vector<std::string> Texts(const std::vector<std::pair<sb::Vec2, sb::Vec2>>& lines) {
  std::vector<std::string> texts;
  for (const auto& [a, b] : lines) {
    char text[96];
    // %g keeps six significant digits, so a rounding error smaller than that does not fail the
    // comparison.
    std::snprintf(text, sizeof text, "(%g, %g) to (%g, %g)", a.x, a.y, b.x, b.y);
    texts.push_back(text);
  }
  return texts;
}

// A player reads a saw's road from its track: every stretch the saw can travel, in its order,
// with a loop's closing stretch and a bridge drawn once; the dots lie on the stretches and run
// from end to end of each.
TEST(SawRoads, DrawTheirTrackAlongEveryStretchTheSawTravels) {
  using Line = std::pair<sb::Vec2, sb::Vec2>;
  using Lines = std::vector<Line>;
  const std::vector<Stop> lower = {{"P0", 0, 0}, {"P1", 4, 0}, {"P2", 8, 0}};
  struct Case {
    const char* what;
    std::string objects;
    Lines road;   // the track of "Road"
    Lines other;  // the track of "Other", when there is one
  };
  const Case cases[] = {
      {"an open road", RoadJson("Road", "NOTLOOPED", lower), {{{0, 0}, {4, 0}}, {{4, 0}, {8, 0}}}, {}},
      {"a loop closes back to its first waypoint",
       RoadJson("Road", "LOOPED", {{"P0", 0, 0}, {"P1", 6, 0}, {"P2", 6, 6}}),
       {{{0, 0}, {6, 0}}, {{6, 0}, {6, 6}}, {{6, 6}, {0, 0}}},
       {}},
      {"a bridge one way, from the road that has it",
       RoadJson("Road", "NOTLOOPED", {{"P0", 0, 0}, {"P1", 4, 0, "MOVE_NEXT", 1, "Other/Q1"}, {"P2", 8, 0}}) + ", " +
           RoadJson("Other", "NOTLOOPED", {{"Q0", 0, 10}, {"Q1", 4, 10}, {"Q2", 8, 10}}),
       {{{0, 0}, {4, 0}}, {{4, 0}, {8, 0}}, {{4, 0}, {4, 10}}},
       {{{0, 10}, {4, 10}}, {{4, 10}, {8, 10}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SawLevel level(c.objects);
    level.test.RunFrames(1);
    for (const auto& [name, expected] : {std::pair{"Road", c.road}, std::pair{"Other", c.other}}) {
      sb::GameObject* road = level.test->world().Find(name);
      // Only the bridge case has a second road; the others leave `other` empty and skip it here.
      if (!road) continue;
      SCOPED_TRACE(name);
      const game::RoadTrack& track = *road->GetComponent<game::RoadTrack>();
      Lines drawn;
      for (const auto& s : track.Stretches()) drawn.push_back({s.from, s.to});
      EXPECT_EQ(Texts(drawn), Texts(expected));
      // From the start of one dot to the start of the next.
      const float step = track.m_dot_length + track.m_gap;
      // First direction: no dot strays. A corner may lie half the track's width to the side of a
      // stretch, plus a little for rounding.
      for (const auto& dot : track.Dots())
        for (const sb::Vec2 corner : dot)
          EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const Line& l) {
            return DistanceToSegment(corner, l.first, l.second) <= track.m_width / 2 + 1e-4f;
          })) << "a dot off the road at " << corner.x << ", " << corner.y;
      // Second direction: no stretch is left bare. Without this, a track that drew no dots at all
      // would pass the check above.
      for (const Line& l : drawn)
        for (const sb::Vec2 end : {l.first, l.second})
          EXPECT_TRUE(std::any_of(track.Dots().begin(), track.Dots().end(), [&](const auto& dot) {
            // Corners 0 and 2 are opposite each other, so their midpoint is the dot's centre. It
            // must lie less than one step from the end of the stretch.
            return sb::Vec2::Distance((dot[0] + dot[2]) / 2, end) < step;
          })) << "no dot near " << end.x << ", " << end.y;
    }
  }
}

// Both ends of a bridge both ways show one stretch between them, not two over each other.
TEST(SawRoads, DrawABridgeBothWaysOnce) {
  // Each road has two stretches of its own, and P1 and Q1 name each other as bridge. Drawn from
  // both sides the total would be 6 instead of 5.
  SawLevel level(RoadJson("Road", "NOTLOOPED", {{"P0", 0, 0}, {"P1", 4, 0, "MOVE_NEXT", 1, "Other/Q1"}, {"P2", 8, 0}}) +
                 ", " +
                 RoadJson("Other", "NOTLOOPED", {{"Q0", 0, 10}, {"Q1", 4, 10, "MOVE_NEXT", 1, "Road/P1"}, {"Q2", 8, 10}}));
  level.test.RunFrames(1);
  size_t stretches = 0;
  for (const char* name : {"Road", "Other"})
    stretches += level.test->world().Find(name)->GetComponent<game::RoadTrack>()->Stretches().size();
  EXPECT_EQ(stretches, 5u) << "two stretches a road and the bridge";
}

// The saw starts at (0, 1), one unit from P0 and outside the noting distance, so P0 enters the
// list only once the saw has travelled to it.
TEST(SawTravel, FollowsItsRoadAsEachWaypointSays) {
  const std::vector<Stop> line = {{"P0", 0, 0}, {"P1", 4, 0}, {"P2", 8, 0}};
  struct Case {
    const char* what;
    std::string road;
    std::string saw;
    Names expected;
  };
  const Case cases[] = {
      {"an open road forward turns back at both ends", RoadJson("Road", "NOTLOOPED", line), SawJson(0, 1),
       {"P0", "P1", "P2", "P1", "P0", "P1", "P2"}},
      {"a loop forward circles in child order", RoadJson("Road", "LOOPED", {{"P0", 0, 0}, {"P1", 4, 0}, {"P2", 4, 4}}),
       SawJson(0, 1), {"P0", "P1", "P2", "P0", "P1", "P2"}},
      {"a loop backwards circles in reverse order", RoadJson("Road", "LOOPED", {{"P0", 0, 0}, {"P1", 4, 0}, {"P2", 4, 4}}),
       SawJson(0, 1, "MOVE_BACK"), {"P0", "P2", "P1", "P0", "P2"}},
      {"MOVE_BACK in the middle turns it back",
       RoadJson("Road", "NOTLOOPED", {{"P0", 0, 0}, {"P1", 4, 0, "MOVE_BACK"}, {"P2", 8, 0}}), SawJson(0, 1),
       {"P0", "P1", "P0", "P1", "P0"}},
      {"MOVE_BACK at an open end acts as MOVE_NEXT",
       RoadJson("Road", "NOTLOOPED", {{"P0", 0, 0}, {"P1", 4, 0}, {"P2", 8, 0, "MOVE_BACK"}}), SawJson(0, 1),
       {"P0", "P1", "P2", "P1", "P0", "P1", "P2"}},
      {"END_ROAD stops it for good", RoadJson("Road", "NOTLOOPED", {{"P0", 0, 0}, {"P1", 4, 0, "END_ROAD"}, {"P2", 8, 0}}),
       SawJson(0, 1), {"P0", "P1"}},
      {"a road of two unlinked waypoints stops it at the first",
       RoadJson("Road", "LOOPED", {{"P0", 0, 0}, {"P1", 4, 0}}), SawJson(0, 1), {"P0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SawLevel level(c.road + ", " + c.saw);
    level.Run(8);
    // Only the beginning is compared, because a saw that keeps moving goes on past the expected
    // names within the 8 s.
    EXPECT_EQ(level.First(c.expected.size()), c.expected);
    // The cases where the saw stops are recognised by their short lists of one or two names; for
    // them the whole journey must match in length. A new stopping case with a longer list would
    // not get this check.
    if (c.expected.size() <= 2) {
      EXPECT_EQ(level.reached.size(), c.expected.size()) << "it stays stopped";
    }
  }
}

TEST(SawTravel, WaitsAtAWaitingWaypointForItsTime) {
  SawLevel level(RoadJson("Road", "NOTLOOPED", {{"P0", 0, 0}, {"P1", 4, 0, "WAIT_AND_MOVE_NEXT", 2}, {"P2", 8, 0}}) + ", " +
                 SawJson(0, 0.3f));
  // Both times are taken with the engine run one frame at a time, so each is exact to 0.02 s. The
  // loop gives up after 400 frames, or 8 s, and the assertion below then reports the missing time.
  std::optional<double> arrived, left;
  for (int i = 0; i < 400 && !left; ++i) {
    level.Run(0.02);
    if (!arrived && !level.reached.empty() && level.reached.back() == "P1") arrived = level.test->time().GameTime();
    // Leaving is read from the saw's current target, not from its position, so the time needed to
    // move out of P1's reach does not count as waiting.
    if (arrived && level.Component().m_curr_waypoint == level.Point("Road/P2")) left = level.test->time().GameTime();
  }
  ASSERT_TRUE(arrived && left);
  // The arrival, the next thinking step (within 0.1 s), then the 2 s wait; a frame either way.
  EXPECT_GE(*left - *arrived, 1.98);
  EXPECT_LE(*left - *arrived, 2.14);
}

TEST(SawTravel, SearchesTwentyUnitsAroundItself) {
  for (float away : {19.5f, 20.5f}) {
    SCOPED_TRACE(away);
    // The road runs away at right angles to the saw, so P0 is its nearest waypoint and decides
    // alone: from 20.5 away the other two are farther still.
    SawLevel level(RoadJson("Road", "NOTLOOPED", {{"P0", 0, 0}, {"P1", 0, -4}, {"P2", 0, -8}}) + ", " + SawJson(away, 0));
    level.Run(4);
    const bool found = away < 20;
    EXPECT_EQ(!level.reached.empty(), found);
    if (!found) {
      // Compared exactly: even a small step towards the road would show.
      EXPECT_EQ(level.saw->Position().x, away) << "a saw with no road in reach stays where it is";
    }
  }
}

// Two loops side by side, each with one waypoint bridged to the other's.
TEST(SawTravel, TakesABridgeOneTimeInTwoOverASeededRun) {
  const std::string roads =
      RoadJson("A", "LOOPED", {{"A0", 0, 0}, {"A1", 3, 0, "MOVE_NEXT", 1, "B/B1"}, {"A2", 1.5f, 3}}) + ", " +
      RoadJson("B", "LOOPED", {{"B0", 6, 0}, {"B1", 6, 3, "MOVE_NEXT", 1, "A/A1"}, {"B2", 9, 1.5f}});
  for (uint32_t seed : {7u, 2026u}) {
    SCOPED_TRACE(seed);
    SawLevel level(roads + ", " + SawJson(0, 0.2f, "MOVE_FORWARD", "FIND_WAY_POINTS", 20), seed);
    level.Run(240);
    int arrivals = 0, crossings = 0;
    // Stops one short of the end, because the last arrival has no next waypoint to tell whether
    // the saw crossed.
    for (size_t i = 0; i + 1 < level.reached.size(); ++i) {
      const std::string& at = level.reached[i];
      if (at != "A1" && at != "B1") continue;
      ++arrivals;
      // Inside its own loop the saw goes from A1 to A2, so B1 straight after A1 can only mean the
      // bridge, and the same holds the other way round.
      if (level.reached[i + 1] == (at == "A1" ? "B1" : "A1")) ++crossings;
    }
    // Enough arrivals for the tolerance below to mean something: with 300 even choices the share
    // strays by about 0.03 as a standard deviation, and 0.08 is well over twice that.
    ASSERT_GT(arrivals, 300);
    EXPECT_NEAR(static_cast<double>(crossings) / arrivals, 0.5, 0.08) << crossings << " of " << arrivals;
  }
}

// Starts the saw off the road and facing backwards, so that position, state and direction each
// have an authored value to return to. Heading back, it comes to P0, the open end, and turns
// there, which is why P1 and P2 follow.
TEST(SawReplay, RestartReturnsPositionStateAndDirection) {
  SawLevel level(RoadJson("Road", "NOTLOOPED", {{"P0", 0, 0}, {"P1", 4, 0}, {"P2", 8, 0}}) + ", " +
                 SawJson(1, 1, "MOVE_BACK", "FIND_WAY_POINTS", 4));
  level.Run(3.3);
  // Makes sure the saw is well into its journey; otherwise the restart would have nothing to undo.
  ASSERT_GE(level.reached.size(), 2u);
  level.test->events().Broadcast(game::events::kRestart);
  Saw& saw = level.Component();
  // Checked before another frame runs, so the restart has to restore all of this during the
  // broadcast.
  EXPECT_EQ(level.saw->Position(), sb::Vec3(1, 1, 0));
  EXPECT_EQ(saw.m_state_move_way_points, Saw::StateMoveWaypoints::FIND_WAY_POINTS);
  EXPECT_EQ(saw.m_state_directions, Saw::StateDirection::MOVE_BACK);
  EXPECT_EQ(saw.m_curr_waypoint, nullptr);
  level.test.RunFrames(13);  // 0.26 s: the first search is 0.3 s after the restart
  EXPECT_NEAR(level.saw->Position().x, 1, 0.01f);
  // Drops the names from before the restart, which would otherwise stand at the front of the list.
  level.reached.clear();
  level.Run(3);
  EXPECT_EQ(level.First(3), (Names{"P0", "P1", "P2"})) << "the same journey as from the level's start";
}

// Switched off mid-journey, the saw may miss its mover's stop: it does when the saw goes off
// before its mover. Back on, whatever the order, it looks for its road again.
TEST(SawReplay, ASawSwitchedOnAgainMidJourneyFindsItsRoad) {
  // The switches are plain function pointers, so the lambdas below cannot capture anything and
  // work only on the saw they are given.
  struct Case {
    const char* what;
    void (*off)(sb::GameObject&);
    void (*on)(sb::GameObject&);
  };
  const Case cases[] = {
      {"its object off and on", [](sb::GameObject& saw) { saw.SetActive(false); },
       [](sb::GameObject& saw) { saw.SetActive(true); }},
      {"the saw off before its mover, on after it",
       [](sb::GameObject& saw) {
         saw.GetComponent<Saw>()->SetEnabled(false);
         saw.GetComponent<game::EnemyMoveToPoint>()->SetEnabled(false);
       },
       [](sb::GameObject& saw) {
         saw.GetComponent<game::EnemyMoveToPoint>()->SetEnabled(true);
         saw.GetComponent<Saw>()->SetEnabled(true);
       }},
      {"the mover off before the saw, on after it",
       [](sb::GameObject& saw) {
         saw.GetComponent<game::EnemyMoveToPoint>()->SetEnabled(false);
         saw.GetComponent<Saw>()->SetEnabled(false);
       },
       [](sb::GameObject& saw) {
         saw.GetComponent<Saw>()->SetEnabled(true);
         saw.GetComponent<game::EnemyMoveToPoint>()->SetEnabled(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SawLevel level(RoadJson("Road", "LOOPED", {{"P0", 0, 0}, {"P1", 6, 0}, {"P2", 6, 6}}) + ", " +
                   SawJson(0, 0.2f, "MOVE_FORWARD", "FIND_WAY_POINTS", 4));
    // After 1 s at speed 4 the saw can have covered 4 units at most, so it is still short of P1, 6
    // units from P0, when it is switched off.
    level.Run(1);
    c.off(*level.saw);
    // Runs 0.2 s through the engine directly, so nothing is noted while the saw is off.
    level.test.RunFrames(10);
    c.on(*level.saw);
    level.reached.clear();
    level.Run(6);
    // Two different waypoints in a row show that the saw both found the road and followed it; one
    // alone could be a saw that stuck on arrival.
    EXPECT_GE(level.reached.size(), 2u) << "it travels on instead of sticking until a restart";
  }
}

}  // namespace
