// One frame of the Playground level with the ball in play, with and without drawing, the
// level's load, and the start-up to its first frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>
#include <utility>

#include "block_count.h"
#include "kicked_ball.h"
#include "sdl_recorder.h"
#include "game/core/game_events.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "game/player/damage_player.h"
#include "support/test_engine.h"

namespace {

using bench_support::BlockCount;
using bench_support::FindBall;
using testing_support::TestEngine;

// The tests' headless engine, with a quiet log that keeps nothing over long runs.
std::unique_ptr<TestEngine> PlaygroundEngine(std::pair<int, int> screen = {540, 960}) {
  auto level = std::make_unique<TestEngine>(screen);
  (*level)->log().SetCapture(false);
  (*level)->scenes().LoadSceneNow("Playground");
  return level;
}

constexpr double kFrame = 1.0 / 60;
constexpr int kFramesBetweenLaunches = 90;
constexpr int kWarmUpFrames = 120;

// Resident set size, from /proc (Linux).
double ResidentMebibytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Keeps the ball moving: launched up and sideways in turn, brought back after a death, as a
// player would.
class BallInPlay {
 public:
  explicit BallInPlay(sb::Engine& engine) : m_engine(engine), m_ball(FindBall(engine)) {}

  void BeforeFrame() {
    if (!m_ball.ActiveInHierarchy()) {
      m_engine.events().Broadcast(game::events::kRestart);
      ++m_restarts;
    } else if (m_frame % kFramesBetweenLaunches == 0) {
      const float side = (m_frame / kFramesBetweenLaunches) % 2 ? 25.f : -25.f;
      m_ball.GetComponent<sb::Rigidbody2D>()->SetVelocity({side, 70});
    }
    ++m_frame;
    m_lowest = std::min(m_lowest, m_ball.Position().y);
    m_highest = std::max(m_highest, m_ball.Position().y);
  }
  int Restarts() const { return m_restarts; }
  // How far up and down the ball went: the proof that it was in play.
  float HeightRange() const { return m_highest - m_lowest; }

 private:
  sb::Engine& m_engine;
  sb::GameObject& m_ball;
  long m_frame = 0;
  int m_restarts = 0;
  float m_lowest = std::numeric_limits<float>::max();
  float m_highest = std::numeric_limits<float>::lowest();
};

struct FrameSetup {
  std::pair<int, int> screen;
  bool drawWorld;
};

// Warmed up first: one death and replay, so that the sound manager has loaded its clips (a
// level started on its own makes it at the first death) and the pools hold their effects.
BallInPlay WarmUp(sb::Engine& engine, bool drawWorld) {
  engine.Frame(kFrame);  // the level's Starts: the ball is made, the view measured
  // Without a main camera a frame only clears the target: the world is not drawn.
  if (!drawWorld) engine.world().Find("CameraRig/Main Camera")->GetComponent<sb::Camera>()->SetEnabled(false);
  FindBall(engine).GetComponent<game::DamagePlayer>()->Damage();
  BallInPlay ball(engine);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) {
    ball.BeforeFrame();
    engine.Frame(kFrame);
  }
  return ball;
}

void PlaygroundFrame(benchmark::State& state, FrameSetup setup) {
  auto level = PlaygroundEngine(setup.screen);
  sb::Engine& engine = level->engine();
  BallInPlay ball = WarmUp(engine, setup.drawWorld);
  const BlockCount blocks;
  for (auto _ : state) {
    ball.BeforeFrame();
    engine.Frame(kFrame);
  }
  blocks.Report(state);
  state.counters["restarts"] = ball.Restarts();
  state.counters["height_range"] = ball.HeightRange();
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// A 9 × 16 pixel target has the phone's shape, so the view is the same, and its clear costs nothing.
BENCHMARK_CAPTURE(PlaygroundFrame, update_and_physics, FrameSetup{{9, 16}, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlaygroundFrame, clear_only_540x960, FrameSetup{{540, 960}, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlaygroundFrame, software_draw_540x960, FrameSetup{{540, 960}, true})->Unit(benchmark::kMicrosecond);

// Bare SDL doing a drawn frame's work: the SDL calls of one software_draw frame after the
// warm-up, recorded, then made again on the same renderer and textures with none of the
// game's code between them. Counter `sdl_calls`: the calls of the frame.
void PlaygroundFrameRawSdlReplay(benchmark::State& state) {
  auto level = PlaygroundEngine({540, 960});
  sb::Engine& engine = level->engine();
  BallInPlay ball = WarmUp(engine, true);
  bench_support::SdlRecording recording;
  ball.BeforeFrame();
  engine.Frame(kFrame);
  recording.Stop();
  const BlockCount blocks;
  for (auto _ : state) recording.Replay();
  blocks.Report(state);
  state.counters["sdl_calls"] = recording.Count();
}
BENCHMARK(PlaygroundFrameRawSdlReplay)->Unit(benchmark::kMicrosecond);

// A load into an engine that has loaded the level before: textures and templates are cached,
// the map is read and imported anew.
void PlaygroundLoadWarm(benchmark::State& state) {
  auto level = PlaygroundEngine();
  for (auto _ : state) (*level)->scenes().LoadSceneNow("Playground");
}
BENCHMARK(PlaygroundLoadWarm)->Unit(benchmark::kMillisecond);

// The first load of a fresh engine: every texture, template and the tileset read from disk.
void PlaygroundLoadCold(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<TestEngine>(std::pair{540, 960});
    (*level)->log().SetCapture(false);
    state.ResumeTiming();
    (*level)->scenes().LoadSceneNow("Playground");
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(PlaygroundLoadCold)->Unit(benchmark::kMillisecond);

// What a player waits for before the first picture: the engine and its facilities started, the
// Playground loaded and its first frame drawn. The process's resident memory after it is the
// counter (it includes the benchmark program itself).
void StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto level = PlaygroundEngine();
    level->engine().Frame(kFrame);
    state.PauseTiming();
    state.counters["resident_MiB"] = ResidentMebibytes();
    level.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
