// The front end's waits: from a standing start to the menu's first frame (cold, in a fresh
// engine; warm, the menu loaded again), and a level from the menu's Play to its first frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/ui/button.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

constexpr double kFrame = 1.0 / 60;

// The tests' headless engine on a phone-sized target, with the game's build list.
std::unique_ptr<TestEngine> GameEngine() {
  auto game = std::make_unique<TestEngine>(std::pair{540, 960});
  (*game)->log().SetCapture(false);
  (*game)->scenes().LoadBuildList(std::filesystem::path(SLINGBOUND_ASSETS) / "build.json");
  (*game)->store().SetInt("result_gdpr", 1);  // a returning player: no consent question over the menu
  return game;
}

void OpenMenu(sb::Engine& engine) {
  engine.scenes().LoadSceneNow("menu");
  engine.Frame(kFrame);
}

// Every texture, template and clip read from disk: the menu of a player's first start.
void MenuStartCold(benchmark::State& state) {
  for (auto _ : state) {
    auto game = GameEngine();
    OpenMenu(game->engine());
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(MenuStartCold)->Unit(benchmark::kMillisecond);

// Back to the menu in a running game: its art is cached, the scene is built anew.
void MenuStartWarm(benchmark::State& state) {
  auto game = GameEngine();
  OpenMenu(game->engine());
  for (auto _ : state) OpenMenu(game->engine());
}
BENCHMARK(MenuStartWarm)->Unit(benchmark::kMillisecond);

// Play pressed: the second of fading to black (60 drawn frames of the menu), the level's
// load and its first frame. Counter `fade_frames`: the frames the fade took.
void LevelFromPlay(benchmark::State& state) {
  auto game = GameEngine();
  sb::Engine& engine = game->engine();
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    OpenMenu(engine);
    sb::Button* play = engine.world().Find("Menu/Canvas/ButtonPlay")->GetComponent<sb::Button>();
    state.ResumeTiming();
    play->onClick.Invoke();
    frames = 0;
    while (engine.scenes().ActiveSceneName() == "menu") {
      engine.Frame(kFrame);
      ++frames;
      if (frames > 600) throw std::runtime_error("Play loaded no level");
    }
    engine.Frame(kFrame);
  }
  state.counters["fade_frames"] = frames;
}
BENCHMARK(LevelFromPlay)->Unit(benchmark::kMillisecond);

}  // namespace
