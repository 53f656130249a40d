// Software-drawn frames of each kind of scene at a phone's two common sizes, beside bare SDL
// making the same frame's calls: the Playground (the yardstick), the first level with its
// tutorial panel up, Level_2, the Mechanisms level and the menu (with and without the consent
// question of a first start).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "block_count.h"
#include "kicked_ball.h"
#include "sdl_recorder.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/touch_script.h"
#include "support/test_engine.h"

namespace {

using bench_support::BlockCount;
using bench_support::KickedBall;
using testing_support::TestEngine;

constexpr double kFrame = 1.0 / 60;
// Long enough for every gun, laser and spawner to have fired and its pool to hold its pieces,
// for a panel to have slid in, for the menu's intro to be over.
constexpr int kWarmUpFrames = 900;

// A scene brought to the state its frames are timed in; `beforeFrame` runs before each frame.
struct DrawnScene {
  std::unique_ptr<TestEngine> game;
  std::function<void()> beforeFrame;
};

// `returning`: the consent question was answered before, so it does not cover the menu.
std::unique_ptr<TestEngine> GameEngine(std::pair<int, int> screen, bool returning = true) {
  auto game = std::make_unique<TestEngine>(screen);
  (*game)->log().SetCapture(false);
  (*game)->scenes().LoadBuildList(std::filesystem::path(SLINGBOUND_ASSETS) / "build.json");
  if (returning) (*game)->store().SetInt("result_gdpr", 1);
  return game;
}

// A level with its ball kicked about.
DrawnScene LevelInPlay(const std::string& scene, std::pair<int, int> screen) {
  auto game = GameEngine(screen);
  (*game)->scenes().LoadSceneNow(scene);
  (*game)->Frame(kFrame);
  auto ball = std::make_shared<KickedBall>(game->engine());
  return {std::move(game), [ball] { ball->BeforeFrame(); }};
}

// The first level stopped under its "How to play" panel, as after the first launch: a drag
// once the finger hint shows, the panel three seconds after the release.
DrawnScene FirstLevelTutorial(std::pair<int, int> screen) {
  auto game = GameEngine(screen);
  (*game)->scenes().LoadSceneNow("Level_1");
  game->RunFrames(130, kFrame);
  const int x = screen.first / 2, from = screen.second * 73 / 100, to = screen.second * 42 / 100;
  std::istringstream drag(R"({"frame": )" + std::to_string((*game)->time().FrameCount()) + R"(, "drag": {"from": [)" +
                          std::to_string(x) + ", " + std::to_string(from) + "], \"to\": [" + std::to_string(x) + ", " +
                          std::to_string(to) + R"(], "frames": 20}})");
  (*game)->Get<sb::Input>().UseScript(sb::TouchScript::Parse(drag, "the tutorial's drag"));
  game->RunFrames(60 * 4, kFrame);
  if ((*game)->time().TimeScale() != 0) throw std::runtime_error("Level_1 showed no tutorial panel");
  return {std::move(game), [] {}};
}

DrawnScene Menu(std::pair<int, int> screen, bool returning) {
  auto game = GameEngine(screen, returning);
  (*game)->scenes().LoadSceneNow("menu");
  return {std::move(game), [] {}};
}

struct Setup {
  std::function<DrawnScene(std::pair<int, int>)> make;
  std::pair<int, int> screen;
};

DrawnScene WarmedUp(const Setup& setup) {
  DrawnScene scene = setup.make(setup.screen);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) {
    scene.beforeFrame();
    scene.game->engine().Frame(kFrame);
  }
  return scene;
}

void SceneDraw(benchmark::State& state, Setup setup) {
  DrawnScene scene = WarmedUp(setup);
  sb::Engine& engine = scene.game->engine();
  const BlockCount blocks;
  for (auto _ : state) {
    scene.beforeFrame();
    engine.Frame(kFrame);
  }
  blocks.Report(state);
}

// Bare SDL doing one drawn frame's work: that frame's SDL calls, recorded after the warm-up and
// made again on the same renderer and textures with none of the game's code between them.
void SceneDrawRawSdlReplay(benchmark::State& state, Setup setup) {
  DrawnScene scene = WarmedUp(setup);
  bench_support::SdlRecording recording;
  scene.beforeFrame();
  scene.game->engine().Frame(kFrame);
  recording.Stop();
  const BlockCount blocks;
  for (auto _ : state) recording.Replay();
  blocks.Report(state);
  state.counters["sdl_calls"] = recording.Count();
}

const auto kPlayground = [](std::pair<int, int> screen) { return LevelInPlay("Playground", screen); };
const auto kLevel2 = [](std::pair<int, int> screen) { return LevelInPlay("Level_2", screen); };
const auto kMechanisms = [](std::pair<int, int> screen) { return LevelInPlay("Mechanisms", screen); };
const auto kMenu = [](std::pair<int, int> screen) { return Menu(screen, true); };
// A first start: the consent question over the menu.
const auto kMenuFirstStart = [](std::pair<int, int> screen) { return Menu(screen, false); };
constexpr std::pair kSmall{540, 960}, kLarge{1080, 2340};

#define SB_SCENE_DRAW(name, make)                                                                                  \
  BENCHMARK_CAPTURE(SceneDraw, name##_540x960, Setup{make, kSmall})->Unit(benchmark::kMicrosecond);                \
  BENCHMARK_CAPTURE(SceneDrawRawSdlReplay, name##_540x960, Setup{make, kSmall})->Unit(benchmark::kMicrosecond);    \
  BENCHMARK_CAPTURE(SceneDraw, name##_1080x2340, Setup{make, kLarge})->Unit(benchmark::kMicrosecond);              \
  BENCHMARK_CAPTURE(SceneDrawRawSdlReplay, name##_1080x2340, Setup{make, kLarge})->Unit(benchmark::kMicrosecond)

SB_SCENE_DRAW(Playground, kPlayground);
SB_SCENE_DRAW(Level_1_tutorial, FirstLevelTutorial);
SB_SCENE_DRAW(Level_2, kLevel2);
SB_SCENE_DRAW(Mechanisms, kMechanisms);
SB_SCENE_DRAW(menu, kMenu);
SB_SCENE_DRAW(menu_first_start, kMenuFirstStart);

}  // namespace
