// One frame of the Mechanisms level with everything moving (saws on their roads, a mover,
// lasers, guns and bullets, a stream of enemy balls, gates and decor, the ball in play),
// without and with drawing. Its physics beside bare Box2D is in physics_bench.cpp.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>
#include <utility>

#include "alloc_counter.h"
#include "kicked_ball.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "support/test_engine.h"

namespace {

using bench_support::KickedBall;
using testing_support::TestEngine;

constexpr double kFrame = 1.0 / 60;
// Long enough for every gun, laser and spawner to have fired and its pool to hold its pieces.
constexpr int kWarmUpFrames = 900;

std::unique_ptr<TestEngine> MechanismsEngine(std::pair<int, int> screen) {
  auto level = std::make_unique<TestEngine>(screen);
  (*level)->log().SetCapture(false);
  (*level)->scenes().LoadSceneNow("Mechanisms");
  (*level)->Frame(kFrame);
  return level;
}

void WarmUp(sb::Engine& engine, KickedBall& ball) {
  for (int frame = 0; frame < kWarmUpFrames; ++frame) {
    ball.BeforeFrame();
    engine.Frame(kFrame);
  }
}

struct FrameSetup {
  std::pair<int, int> screen;
  bool drawWorld;
};

void MechanismsFrame(benchmark::State& state, FrameSetup setup) {
  auto level = MechanismsEngine(setup.screen);
  sb::Engine& engine = level->engine();
  // Without a main camera a frame only clears the target: the world is not drawn.
  if (!setup.drawWorld) engine.world().Find("CameraRig/Main Camera")->GetComponent<sb::Camera>()->SetEnabled(false);
  KickedBall ball(engine);
  WarmUp(engine, ball);
  bench_support::AllocationWindow allocations;
  for (auto _ : state) {
    ball.BeforeFrame();
    engine.Frame(kFrame);
  }
  // Undrawn, every block is the engine's or the game's own: SDL only clears the target.
  if (!setup.drawWorld)
    state.counters["engine_allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
  state.counters["restarts"] = ball.Restarts();
  state.counters["bodies"] = engine.Get<sb::Physics2D>().world().GetBodyCount();
}
BENCHMARK_CAPTURE(MechanismsFrame, update_and_physics, FrameSetup{{9, 16}, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MechanismsFrame, software_draw_540x960, FrameSetup{{540, 960}, true})->Unit(benchmark::kMicrosecond);

}  // namespace
