// Recording touches (--record): what a hand did in a window, and what a script played, come
// back frame for frame when the recording is played; a recorded level run replays to the same
// trace and physics.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/launch_options.h"
#include "platform/input/input.h"
#include "platform/input/input_setup.h"
#include "platform/input/touch_playback.h"
#include "platform/window/window_system.h"
#include "render_fixture.h"
#include "support/run_game.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One frame as the game saw it, in a form that prints when two differ.
std::string Describe(int64_t frame, const std::vector<sb::Touch>& touches, bool pressed, bool released) {
  std::string text = "frame " + std::to_string(frame) + ":";
  char item[160];
  for (const sb::Touch& t : touches) {
    std::snprintf(item, sizeof item, " %d %s (%.9g, %.9g) by (%.9g, %.9g)", t.fingerId, sb::EnumName(t.phase),
                  t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y);
    text += item;
  }
  return text + (pressed ? " down" : "") + (released ? " up" : "");
}

std::string Seen(sb::Engine& engine) {
  const sb::Input& input = engine.Get<sb::Input>();
  return Describe(engine.time().FrameIndex(), input.Touches(), input.GetMouseButtonDown(0), input.GetMouseButtonUp(0));
}

std::vector<std::string> Played(const fs::path& script, int64_t frames, sb::Vec2 screen) {
  sb::TouchPlayback playback(sb::TouchScript::Load(script.string(), screen));
  std::vector<std::string> seen;
  sb::TouchFrame frame;
  for (int64_t f = 0; f < frames; ++f) {
    playback.Play(f, frame);
    seen.push_back(Describe(f, frame.touches, frame.primaryPressed, frame.primaryReleased));
  }
  return seen;
}

// A real window (SDL's dummy video driver) whose pointer is recorded.
class RecordedWindow : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    sb::LaunchOptions options = testing_support::HeadlessOptions(270, 480);
    options.headless = false;
    options.record = (dir / "hand.jsonl").string();
    try {
      scene = std::make_unique<testing_support::RenderScene>(options);
    } catch (const std::runtime_error& e) {
      GTEST_SKIP() << "no window: " << e.what();
    }
    sb::AddInputSystem(scene->engine(), options);
    scene->Load(R"({"objects": []})");
  }
  void TearDown() override {
    scene.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
    fs::remove_all(dir);
  }
  Uint32 WindowId() { return SDL_GetWindowID(scene->engine().Get<sb::WindowSystem>().Sdl()); }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = WindowId();
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = WindowId();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  void Finger(Uint32 type, int finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
  }
  // The main loop's order: pending events, then the frame; what the game saw is kept.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      scene->engine().Get<sb::WindowSystem>().PumpEvents();
      scene->Run(1);
      seen.push_back(Seen(scene->engine()));
    }
  }
  fs::path dir = testing_support::FreshTempDir("record-window");
  std::unique_ptr<testing_support::RenderScene> scene;
  std::vector<std::string> seen;
};

TEST_F(RecordedWindow, PlayingTheRecordingGivesEveryFrameTheTouchesTheHandMade) {
  Frame(3);
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  Frame();
  Mouse(SDL_MOUSEMOTION, 110, 120);
  Mouse(SDL_MOUSEMOTION, 131, 150);
  Frame();
  Finger(SDL_FINGERDOWN, 3, 0.3f, 0.7f);  // a second finger, between pixels
  Frame(2);
  Finger(SDL_FINGERMOTION, 3, 0.35f, 0.61f);
  Mouse(SDL_MOUSEBUTTONUP, 140, 160);
  Frame(2);
  Finger(SDL_FINGERUP, 3, 0.4f, 0.6f);
  Frame();
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 60);  // a tap of a frame
  Frame();
  Mouse(SDL_MOUSEBUTTONUP, 50, 60);
  Frame(3);
  Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f);
  Frame();
  FocusLost();  // the finger is taken away
  Frame(2);

  const std::vector<std::string> played = Played(dir / "hand.jsonl", static_cast<int64_t>(seen.size()), {270, 480});
  EXPECT_EQ(played, seen);
  EXPECT_NE(ReadFile(dir / "hand.jsonl").find(R"({"frame": 3, "touches": [{"id": 0, "x": 100, "y": 380, "phase": "began"}]})"),
            std::string::npos)
      << "numbered as the frame that read it, in screen pixels from the bottom\n"
      << ReadFile(dir / "hand.jsonl");
}

// A window tells a press and release between two frames by the button alone (up in the frame
// the touch begins); a script cannot, and says it a frame later.
TEST_F(RecordedWindow, WarnsOfATapQuickerThanAFrame) {
  Frame(2);
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 60);
  Mouse(SDL_MOUSEBUTTONUP, 50, 60);
  Frame(3);
  EXPECT_EQ(seen[2], "frame 2: 0 began (50, 420) by (0, 0) down up");
  const std::vector<std::string> played = Played(dir / "hand.jsonl", 5, {270, 480});
  EXPECT_EQ(played[2], "frame 2: 0 began (50, 420) by (0, 0) down");
  EXPECT_EQ(played[3], seen[3] + " up");
  std::string logged;
  for (const std::string& line : scene->engine().log().Captured()) logged += line + "\n";
  EXPECT_NE(logged.find("hand.jsonl: frame 2: a tap quicker than a frame, which a script replays as released in "
                        "the next frame"),
            std::string::npos)
      << logged;
}

// The tests replay on the screen --size names (540 × 960 by default); a window the display
// made smaller records other pixels, and the recorder says how to replay them.
TEST_F(RecordedWindow, TellsHowToReplayTheTouchesOfAWindowMadeSmaller) {
  sb::LaunchOptions options = testing_support::HeadlessOptions(540, 960);  // taller than the dummy display
  options.headless = false;
  options.record = (dir / "small.jsonl").string();
  scene.reset();
  scene = std::make_unique<testing_support::RenderScene>(options);
  sb::AddInputSystem(scene->engine(), options);
  scene->Load(R"({"objects": []})");
  const sb::Input& input = scene->engine().Get<sb::Input>();
  const std::string size = std::to_string(input.ScreenWidth()) + "x" + std::to_string(input.ScreenHeight());
  ASSERT_NE(size, "540x960");
  Frame();
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  Frame();
  std::string logged;
  for (const std::string& line : scene->engine().log().Captured()) logged += line + "\n";
  EXPECT_NE(logged.find("small.jsonl: touches from frame 1 on are on a screen of " + size +
                        " pixels, not 540x960: replay them with --size " + size),
            std::string::npos)
      << logged;
}

// A script played with --record: the recording plays the same touches as the script.
TEST(RecordedScript, HoldsWhatTheScriptPlayed) {
  const fs::path dir = testing_support::FreshTempDir("record-script");
  std::ofstream(dir / "in.jsonl") << R"({"frame": 2, "drag": {"from": [270, 480], "to": [301.3, 359.71], "frames": 7}}
{"frame": 4, "touches": [{"id": 1, "x": 10, "y": 20, "phase": "began"}]}
{"frame": 6, "touches": [{"id": 1, "x": 12.5, "y": 20, "phase": "stationary"}]}
{"frame": 9, "touches": [{"id": 1, "x": -300, "y": 1500, "phase": "moved"}]}
{"frame": 14, "touches": [{"id": 1, "x": 15, "y": 25, "phase": "canceled"}, {"id": 0, "x": 5, "y": 5, "phase": "began"}]}
{"frame": 15, "touches": [{"id": 0, "x": 5, "y": 5, "phase": "ended"}, {"id": 2, "x": 540, "y": 960, "phase": "began"}]}
{"frame": 19, "touches": [{"id": 2, "x": 0, "y": 0, "phase": "ended"}]}
)";
  sb::LaunchOptions options;
  options.headless = true;
  options.input = (dir / "in.jsonl").string();
  options.record = (dir / "out.jsonl").string();
  constexpr int kFrames = 24;
  {
    sb::Engine engine(SLINGBOUND_ASSETS);
    sb::AddInputSystem(engine, options);
    for (int f = 0; f < kFrames; ++f) engine.Frame(0.02);
  }
  EXPECT_EQ(Played(dir / "out.jsonl", kFrames, {540, 960}), Played(dir / "in.jsonl", kFrames, {540, 960}));
  fs::remove_all(dir);
}

// The game itself: a run of Level_1 with drags, a tap on the tutorial panel's button and two
// fingers at once, recorded, then replayed from the recording.
TEST(RecordedRun, ReplaysToTheSameTraceAndPhysics) {
  const fs::path dir = testing_support::FreshTempDir("record-run");
  std::ofstream(dir / "play.jsonl") << R"({"frame": 30, "drag": {"from": [270, 480], "to": [307.01, 359.0], "frames": 10}}
{"frame": 150, "drag": {"from": [270, 480], "to": [128.15, 277.55], "frames": 10}}
{"frame": 300, "drag": {"from": [270, 480], "to": [396.15, 270.2], "frames": 10}}
{"frame": 304, "touches": [{"id": 1, "x": 420.5, "y": 700.25, "phase": "began"}]}
{"frame": 306, "touches": [{"id": 1, "x": 400, "y": 650, "phase": "moved"}]}
{"frame": 308, "touches": [{"id": 1, "x": 400, "y": 650, "phase": "ended"}]}
{"frame": 380, "touches": [{"id": 0, "x": 270, "y": 280, "phase": "began"}]}
{"frame": 381, "touches": [{"id": 0, "x": 270, "y": 280, "phase": "ended"}]}
)";
  auto run = [&dir](const std::string& name, const std::string& input) {
    const fs::path d = dir / name;
    const auto r = testing_support::RunGame(
        "--scene Level_1 --headless --frames 420 --prefs " + (d.string() + ".db") + " --input " + input +
        " --record " + d.string() + ".rec.jsonl --trace " + d.string() + ".trace.jsonl --dump " + d.string() + ".dump.json");
    EXPECT_EQ(r.exitCode, 0) << r.output;
  };
  run("played", (dir / "play.jsonl").string());
  run("replayed", (dir / "played.rec.jsonl").string());

  const std::string trace = ReadFile(dir / "played.trace.jsonl");
  EXPECT_NE(trace.find("\"TakeStar\""), std::string::npos) << "the run plays the level\n" << trace;
  EXPECT_EQ(ReadFile(dir / "replayed.trace.jsonl"), trace);
  const auto dump = nlohmann::json::parse(ReadFile(dir / "played.dump.json"));
  EXPECT_EQ(nlohmann::json::parse(ReadFile(dir / "replayed.dump.json")), dump);
  EXPECT_TRUE(dump.contains("physicsHash"));
  EXPECT_EQ(ReadFile(dir / "replayed.rec.jsonl"), ReadFile(dir / "played.rec.jsonl"))
      << "a recording of a recording is the recording";
  fs::remove_all(dir);
}

}  // namespace
