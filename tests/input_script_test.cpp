/*
 * Checks touch scripts, JSON lines that stand in for a hand on the screen. Text is parsed whole
 * into a TouchScript, which a TouchPlayback then plays frame by frame; the tests compare the
 * touches and primary flags of each frame with a list of expected ones. Malformed lines, and lines
 * that contradict earlier ones, must raise a DataError naming the file and line during parsing,
 * before anything plays. The last two tests go through AddInputSystem and a headless engine, with
 * the script in a real file.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/core/launch_options.h"
#include "platform/input/input.h"
#include "platform/input/input_setup.h"
#include "platform/input/touch_playback.h"
#include "platform/scene/data_error.h"
#include "support/test_engine.h"

namespace {

using sb::TouchPhase;

// Nothing is read from disk: the file name is only the label that error messages must carry. A bad
// script throws from here, before a playback exists.
sb::TouchPlayback Playback(const std::string& lines) {
  std::istringstream in(lines);
  return sb::TouchPlayback(sb::TouchScript::Parse(in, "touches.jsonl"));
}

// A copy of one frame's result, needed because PlayFrames reuses a single TouchFrame for all of
// them.
struct Seen {
  int64_t frame;
  std::vector<sb::Touch> touches;
  bool pressed, released;
};

// Plays from frame 0 without gaps, so the index into the result is also the frame number.
std::vector<Seen> PlayFrames(sb::TouchPlayback& playback, int64_t frames) {
  std::vector<Seen> seen;
  sb::TouchFrame out;
  for (int64_t f = 0; f < frames; ++f) {
    playback.Play(f, out);
    seen.push_back({f, out.touches, out.primaryPressed, out.primaryReleased});
  }
  return seen;
}

// One frame in which a finger is on the screen. Frames without an entry are expected to have no
// touches.
struct Expected {
  int64_t frame;
  TouchPhase phase;
  sb::Vec2 position;
  sb::Vec2 delta;
};

// The loop runs over the played frames, so an expected frame is checked only if the caller played
// that far. Playing a few frames more also proves that the touch is gone afterwards.
void ExpectSingleFinger(const std::vector<Seen>& seen, const std::vector<Expected>& expected) {
  for (const Seen& s : seen) {
    auto it = std::find_if(expected.begin(), expected.end(), [&](const Expected& e) { return e.frame == s.frame; });
    if (it == expected.end()) {
      EXPECT_TRUE(s.touches.empty()) << "frame " << s.frame;
      continue;
    }
    ASSERT_EQ(s.touches.size(), 1u) << "frame " << s.frame;
    EXPECT_EQ(s.touches[0].phase, it->phase) << "frame " << s.frame;
    EXPECT_EQ(s.touches[0].position, it->position) << "frame " << s.frame;
    EXPECT_EQ(s.touches[0].deltaPosition, it->delta) << "frame " << s.frame;
    // This ties the flags to the phase, which holds only while the single finger is id 0, the
    // primary pointer.
    EXPECT_EQ(s.pressed, it->phase == TouchPhase::Began) << "frame " << s.frame;
    EXPECT_EQ(s.released, it->phase == TouchPhase::Ended) << "frame " << s.frame;
  }
}

TEST(TouchScript, DragIsPressThenEvenMovesThenReleaseAtTheEnd) {
  auto playback = Playback(R"({"frame": 2, "drag": {"from": [100, 200], "to": [400, 500], "frames": 3}})");
  // A drag of 3 frames starting at 2 takes five: Began at 2, three moves of 300 / 3 = 100 on each
  // axis at 3 to 5, and Ended at 6, one frame after the target is reached, with no delta.
  ExpectSingleFinger(PlayFrames(playback, 9), {
                                                  {2, TouchPhase::Began, {100, 200}, {0, 0}},
                                                  {3, TouchPhase::Moved, {200, 300}, {100, 100}},
                                                  {4, TouchPhase::Moved, {300, 400}, {100, 100}},
                                                  {5, TouchPhase::Moved, {400, 500}, {100, 100}},
                                                  {6, TouchPhase::Ended, {400, 500}, {0, 0}},
                                              });
}

TEST(TouchScript, FingerStaysDownStationaryUntilALineEndsIt) {
  // An id left out means finger 0, and the blank line is skipped. Frames 1, 2 and 4 have no line,
  // so the finger is held there as Stationary.
  auto playback = Playback(
      "{\"frame\": 0, \"touches\": [{\"id\": 0, \"x\": 10, \"y\": 20, \"phase\": \"began\"}]}\n"
      "\n"
      "{\"frame\": 3, \"touches\": [{\"x\": 15, \"y\": 20, \"phase\": \"moved\"}]}\n"
      "{\"frame\": 5, \"touches\": [{\"x\": 15, \"y\": 25, \"phase\": \"ended\"}]}\n");
  ExpectSingleFinger(PlayFrames(playback, 8), {
                                                  {0, TouchPhase::Began, {10, 20}, {0, 0}},
                                                  {1, TouchPhase::Stationary, {10, 20}, {0, 0}},
                                                  {2, TouchPhase::Stationary, {10, 20}, {0, 0}},
                                                  {3, TouchPhase::Moved, {15, 20}, {5, 0}},
                                                  {4, TouchPhase::Stationary, {15, 20}, {0, 0}},
                                                  {5, TouchPhase::Ended, {15, 25}, {0, 5}},
                                              });
}

TEST(TouchScript, FingersAreListedInTheOrderTheyWentDown) {
  auto playback = Playback(
      R"({"frame": 0, "touches": [{"id": 1, "x": 1, "y": 1, "phase": "began"}]})"
      "\n"
      R"({"frame": 1, "touches": [{"id": 0, "x": 2, "y": 2, "phase": "began"}, {"id": 1, "x": 3, "y": 3, "phase": "canceled"}]})");
  auto seen = PlayFrames(playback, 3);
  ASSERT_EQ(seen[1].touches.size(), 2u);
  EXPECT_EQ(seen[1].touches[0].fingerId, 1);
  EXPECT_EQ(seen[1].touches[0].phase, TouchPhase::Canceled);
  EXPECT_EQ(seen[1].touches[1].fingerId, 0);
  // The id decides which finger is primary, not the place in the list: finger 0 comes second here,
  // and its Began still sets pressed.
  EXPECT_TRUE(seen[1].pressed);
  EXPECT_FALSE(seen[1].released) << "only finger 0 is the primary pointer";
  ASSERT_EQ(seen[2].touches.size(), 1u);
  EXPECT_EQ(seen[2].touches[0].phase, TouchPhase::Stationary);
}

// A script that must be refused. The line is counted from 1 and includes blank lines, and says is
// a part of the message rather than all of it.
struct BadScript {
  const char* what;
  std::string text;
  int line;
  const char* says;
};

// GoogleTest finds this by argument-dependent lookup and prints the short label instead of the
// bytes of the struct.
void PrintTo(const BadScript& bad, std::ostream* os) { *os << bad.what; }

class TouchScriptErrors : public ::testing::TestWithParam<BadScript> {};

// Only DataError is caught, so an exception of another type escapes and fails the case as well.
TEST_P(TouchScriptErrors, NameFileAndLine) {
  const BadScript& bad = GetParam();
  try {
    Playback(bad.text);
    FAIL() << "accepted: " << bad.text;
  } catch (const sb::DataError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("touches.jsonl: at line " + std::to_string(bad.line) + ":"), std::string::npos) << message;
    EXPECT_NE(message.find(bad.says), std::string::npos) << message;
  }
}

const std::string kBegin = R"({"frame": 0, "touches": [{"x": 1, "y": 2, "phase": "began"}]})";

// When two lines conflict, the error is reported at the later one and the message may point back
// to the earlier. In the last case the drag holds finger 0 from frame 0 to its release at frame 4,
// so a touch for it in frame 2 collides.
INSTANTIATE_TEST_SUITE_P(
    Lines, TouchScriptErrors,
    ::testing::Values(
        BadScript{"not json", kBegin + "\n{frame: 1}", 2, "not a JSON object"},
        BadScript{"not an object", "\n[1, 2]", 2, "must be a JSON object"},
        BadScript{"no frame", R"({"touches": []})", 1, "needs \"frame\""},
        BadScript{"negative frame", R"({"frame": -1, "touches": []})", 1, "\"frame\" must be an integer from 0 to 10000000"},
        BadScript{"neither", R"({"frame": 1})", 1, "either \"touches\" or \"drag\""},
        BadScript{"both", R"({"frame": 1, "touches": [], "drag": {}})", 1, "either \"touches\" or \"drag\""},
        BadScript{"misspelt key", R"({"frame": 1, "tuoches": []})", 1, "unknown key \"tuoches\""},
        BadScript{"unknown phase", R"({"frame": 0, "touches": [{"x": 1, "y": 2, "phase": "pressed"}]})", 1,
                  "\"phase\" must be one of"},
        BadScript{"no y", R"({"frame": 0, "touches": [{"x": 1, "phase": "began"}]})", 1, "needs \"y\""},
        BadScript{"drag to one number", R"({"frame": 0, "drag": {"from": [0, 0], "to": [1], "frames": 2}})", 1,
                  "\"to\" must be [x, y]"},
        BadScript{"drag of no frames", R"({"frame": 0, "drag": {"from": [0, 0], "to": [1, 1], "frames": 0}})", 1,
                  "\"frames\" must be an integer from 1 to 36000"},
        BadScript{"move before began", kBegin + "\n" + R"({"frame": 3, "touches": [{"id": 2, "x": 1, "y": 2, "phase": "moved"}]})",
                  2, "finger 2 is moved but it is not down"},
        BadScript{"began twice", kBegin + "\n" + R"({"frame": 4, "touches": [{"x": 1, "y": 2, "phase": "began"}]})", 2,
                  "begins while it is still down (it began on line 1)"},
        BadScript{"drag over a held finger",
                  R"({"frame": 0, "drag": {"from": [0, 0], "to": [9, 9], "frames": 3}})"
                  "\n"
                  R"({"frame": 2, "touches": [{"x": 5, "y": 5, "phase": "moved"}]})",
                  2, "finger 0 is given twice in frame 2 (also by line 1)"}),
    [](const ::testing::TestParamInfo<BadScript>& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "no y" becomes
      // "no_y". Labels must still differ after that. The cast is needed because isalnum is
      // undefined for negative char values.
      std::string name = info.param.what;
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(TouchScript, InputFileIsReadAndCheckedWholeAtStart) {
  auto dir = testing_support::FreshTempDir("input-script");
  sb::LaunchOptions options;
  options.headless = true;
  options.input = (dir / "missing.jsonl").string();
  sb::Engine engine(SLINGBOUND_ASSETS);
  try {
    // The script is loaded while the input system is being added, so a missing file stops the
    // start and not some later frame.
    sb::AddInputSystem(engine, options);
    FAIL() << "a missing file was accepted";
  } catch (const sb::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.jsonl"), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

TEST(TouchScript, ReplacesThePointerOfTheRunningInput) {
  auto dir = testing_support::FreshTempDir("input-run");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // AddInputSystem reads it. Equal end points make the drag a press held in place.
  std::ofstream(dir / "tap.jsonl") << R"({"frame": 1, "drag": {"from": [30, 40], "to": [30, 40], "frames": 1}})" << "\n";
  sb::LaunchOptions options;
  options.headless = true;
  options.input = (dir / "tap.jsonl").string();
  sb::Engine engine(SLINGBOUND_ASSETS);
  sb::AddInputSystem(engine, options);
  sb::Input& input = engine.Get<sb::Input>();
  std::vector<std::tuple<int, bool, bool>> seen;  // touch count, pressed, released per frame
  // The first call to Frame plays script frame 0. The drag starts at 1, has its one move step at 2
  // and is released at 3, which leaves frames 0 and 4 without a touch.
  for (int f = 0; f < 5; ++f) {
    engine.Frame(0.02);
    seen.emplace_back(input.TouchCount(), input.GetMouseButtonDown(0), input.GetMouseButtonUp(0));
  }
  using T = std::tuple<int, bool, bool>;
  EXPECT_EQ(seen, (std::vector<T>{T{0, false, false}, T{1, true, false}, T{1, false, false}, T{1, false, true},
                                  T{0, false, false}}));
  // The pointer position outlives the touch: the last frame had no finger, yet the release point
  // is still reported.
  EXPECT_EQ(input.MousePosition(), sb::Vec2(30, 40));
  EXPECT_EQ(input.ScreenWidth(), 540);
  std::filesystem::remove_all(dir);
}

}  // namespace
