// The Sandbox scene, run headless: its canvas drives the world, its runs repeat exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/setup/game_setup.h"
#include "platform/app/application.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "sandbox/ball_dropper.h"
#include "sandbox/sandbox_components.h"
#include "sandbox/trigger_logger.h"
#include "support/test_engine.h"
#include "ui_fixture.h"

namespace {

using testing_support::TouchLine;

// A test engine in the Sandbox, on the default 540 × 960 screen.
class SandboxEngine {
 public:
  // The engine member is built before this body runs. The build list is read first, then the scene
  // is loaded by its name.
  SandboxEngine() {
    game->scenes().LoadBuildList(game->resources().AssetsRoot() / "build.json");
    game->scenes().LoadSceneNow("Sandbox");
  }
  testing_support::TestEngine game;

  // Throws instead of returning null, so a wrong path or a missing component fails the test with
  // the path in its message. The reference is to the component in the world, so later reads see
  // its current state.
  template <class T>
  T& Get(const std::string& path) {
    sb::GameObject* object = game->world().Find(path);
    if (!object || !object->GetComponent<T>()) throw std::runtime_error("no such component on " + path);
    return *object->GetComponent<T>();
  }
  // Screen pixels of a widget's centre.
  sb::Vec2 CentreOf(const std::string& path) {
    // The rectangle is worked out in canvas units and then scaled to the screen, so taps follow
    // the scene's layout instead of fixed pixel positions.
    const sb::CanvasScaler scaler = game->Get<sb::CanvasSystem>().Scaler();
    return scaler.CanvasToScreen(sb::CanvasRectOf(*game->world().Find(path), scaler).center);
  }
  // A tap is two script lines, the press on the given frame and the release on the next, so what a
  // release triggers shows at frame + 1.
  std::string TapLines(int frame, const std::string& widget) {
    return TouchLine(frame, CentreOf(widget), "began") + TouchLine(frame + 1, CentreOf(widget), "ended");
  }
  // Frames are counted from the engine's start, not from this call, so the frame must lie ahead of
  // those already run, and the caller must then run past frame + 1.
  void Tap(int frame, const std::string& widget) {
    std::istringstream in(TapLines(frame, widget));
    game->Get<sb::Input>().UseScript(sb::TouchScript::Parse(in, "sandbox touches"));
  }
  // Counts only active balls at the top level of the world. The pointers are borrowed from the
  // world, which keeps ownership.
  std::vector<sb::GameObject*> Balls() {
    std::vector<sb::GameObject*> balls;
    for (auto& root : game->world().Roots())
      if (root->name() == "SandboxBall" && root->ActiveInHierarchy()) balls.push_back(root.get());
    return balls;
  }
};

// GoogleTest builds a new fixture for each test, so each one starts with a freshly loaded scene at
// frame 0.
class SandboxScene : public testing::Test, public SandboxEngine {};

TEST_F(SandboxScene, PressOnTheDropButtonDropsABallAndTheTextCountsIt) {
  auto& dropper = Get<sandbox::BallDropper>("Dropper");
  game.RunFrames(200);  // the start drops are over
  // Stops here if start drops are still due, since one of them could be mistaken for the button's
  // ball below.
  ASSERT_EQ(dropper.Dropped(), dropper.startCount);
  const size_t before = Balls().size();
  Tap(205, "Canvas/DropButton");
  game.RunFrames(10);
  EXPECT_EQ(dropper.Dropped(), dropper.startCount + 1);
  EXPECT_EQ(Balls().size(), before + 1);
  // Eight characters fit a one-digit count: after four start drops and the tap, the text begins
  // "Balls 5 ". The entry count that follows is left out, as it depends on how the balls fall.
  EXPECT_EQ(Get<sb::Text>("Canvas/Ribbon/Counts").text.substr(0, 8),
            "Balls " + std::to_string(dropper.startCount + 1) + " ");
}

TEST_F(SandboxScene, PauseToggleStopsTimeShowsResumeAndStartsItAgain) {
  game.RunFrames(20);
  auto& resume = Get<sb::Image>("Canvas/PauseToggle/Resume");
  EXPECT_FALSE(resume.enabled());
  // Pressed at 25 and released at 26, inside the eight frames that follow the first 20.
  Tap(25, "Canvas/PauseToggle");
  game.RunFrames(8);
  EXPECT_EQ(game->time().TimeScale(), 0.f);
  EXPECT_TRUE(resume.enabled());
  std::vector<sb::Vec3> still;
  for (auto* ball : Balls()) still.push_back(ball->Position());
  game.RunFrames(10);
  std::vector<sb::Vec3> later;
  for (auto* ball : Balls()) later.push_back(ball->Position());
  // Positions are compared exactly: with a time scale of 0, ten more frames must not move a ball
  // at all.
  EXPECT_EQ(still, later);

  // 38 frames have run by now (20 + 8 + 10). Frames keep counting and touches keep being read
  // while time is stopped, otherwise this tap could never resume the game.
  Tap(40, "Canvas/PauseToggle");
  game.RunFrames(8);
  EXPECT_EQ(game->time().TimeScale(), 1.f);
  EXPECT_FALSE(resume.enabled());
  EXPECT_FALSE(Get<sb::Toggle>("Canvas/PauseToggle").IsOn());
}

TEST_F(SandboxScene, TriggerAreaCountsEntriesAndTheTextShowsThem) {
  auto& trigger = Get<sandbox::TriggerLogger>("TriggerArea");
  game.RunFrames(400);
  EXPECT_GT(trigger.Entries(), 0);
  // The whole text is compared with the live counts, so it must be up to date in the very frame
  // the run ends on.
  EXPECT_EQ(Get<sb::Text>("Canvas/Ribbon/Counts").text,
            "Balls " + std::to_string(Get<sandbox::BallDropper>("Dropper").Dropped()) + "   Entries " +
                std::to_string(trigger.Entries()));
}

TEST_F(SandboxScene, AnImpactPlaysTheBallsSound) {
  bool played = false;
  // Looks after every single frame, because a short sound could start and finish between two wider
  // checks. The loop ends at the first sound heard.
  for (int frame = 0; frame < 200 && !played; ++frame) {
    game.RunFrames(1);
    for (auto* ball : Balls()) played = played || ball->GetComponent<sb::AudioSource>()->isPlaying();
  }
  EXPECT_TRUE(played);
}

// Whole runs through the command line, as outside tools drive the game.
class SandboxRun : public testing::Test {
 protected:
  std::filesystem::path dir = testing_support::FreshTempDir("sandbox-run");
  // Cleans up here and not at the end of each test, because a failed ASSERT returns from the test
  // early.
  ~SandboxRun() override { std::filesystem::remove_all(dir); }

  // Taps the drop button at frame 30 and the pause toggle at frames 60 and 70.
  void WriteTouches() {
    // This engine serves only to find where the widgets are. The taps are stored as screen pixels,
    // so they hit their widgets only if the run uses the same 540 x 960 size.
    SandboxEngine where;
    std::ofstream(dir / "touches.jsonl") << where.TapLines(30, "Canvas/DropButton")
                                         << where.TapLines(60, "Canvas/PauseToggle")
                                         << where.TapLines(70, "Canvas/PauseToggle");
  }
  int Run(const std::string& name, int frames) {
    const std::string base = (dir / name).string();
    // Each run has its own preferences file, so nothing saved by one can change the next. Frames
    // count from 0, so the screenshot is taken on the last one: 89 of a 90-frame run. The result
    // is the application's exit code, 0 on success.
    return sb::RunApplication({"--scene", "Sandbox", "--headless", "--frames", std::to_string(frames), "--dt", "0.02",
                               "--seed", "7", "--size", "540x960", "--input", (dir / "touches.jsonl").string(),
                               "--prefs", base + ".db", "--trace", base + ".jsonl", "--screenshot",
                               std::to_string(frames - 1) + ":" + base + ".png"},
                              sandbox::WithSandbox(game::Setup()));
  }
  std::string Bytes(const std::string& file) {
    // Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
    // string.
    std::ifstream in(dir / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(SandboxRun, SameSeedAndDtGiveByteIdenticalScreenshotsAndTraces) {
  WriteTouches();
  // 90 frames take in all three taps, the last of which is released at 71.
  ASSERT_EQ(Run("a", 90), 0);
  ASSERT_EQ(Run("b", 90), 0);
  const std::string shot = Bytes("a.png");
  // Without this check, two missing or empty screenshots would count as identical.
  ASSERT_GT(shot.size(), 1000u);
  EXPECT_EQ(shot, Bytes("b.png"));
  EXPECT_EQ(Bytes("a.jsonl"), Bytes("b.jsonl"));
}

TEST_F(SandboxRun, TraceShowsTheDropsTheTouchesCausedAndTheScenesNotices) {
  WriteTouches();
  ASSERT_EQ(Run("trace", 300), 0);
  std::istringstream trace(Bytes("trace.jsonl"));
  std::vector<int> dropFrames;
  std::vector<std::pair<int, bool>> pauses;
  int entries = 0, impacts = 0, winks = 0;
  for (std::string line; std::getline(trace, line);) {
    const auto j = nlohmann::json::parse(line);
    // Trace lines without an event are passed over.
    if (!j.contains("event")) continue;
    const std::string event = j["event"];
    if (event == "BallDropped") dropFrames.push_back(j["frame"]);
    // The event's first argument tells whether the game is now paused.
    if (event == "Paused") pauses.push_back({j["frame"], j["args"][0]});
    // A comparison adds 1 when it is true and 0 when it is not.
    entries += event == "TriggerEntered";
    impacts += event == "Impact";
    winks += event == "Wink";
  }
  // Four at the start, 0.8 s apart, and one for the tap released in script frame 31.
  ASSERT_EQ(dropFrames.size(), 5u);
  EXPECT_EQ(std::count(dropFrames.begin(), dropFrames.end(), 31), 1);
  // The toggle acts on release, one frame after the presses at 60 and 70: paused at 61, running
  // again at 71.
  EXPECT_EQ(pauses, (std::vector<std::pair<int, bool>>{{61, true}, {71, false}}));
  EXPECT_GT(entries, 0);
  EXPECT_GT(impacts, 0);
  EXPECT_GT(winks, 0);
}

}  // namespace
