// One frame of the Mechanisms level with everything moving (saws on their roads, a mover,
// lasers, guns and bullets, a stream of enemy balls, gates and decor, the ball in play),
// without and with drawing. Its physics beside bare Box2D is in physics_bench.cpp.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <utility>

#include "alloc_counter.h"
#include "core/game_events.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

constexpr double kFrame = 1.0 / 60;
constexpr int kFramesBetweenKicks = 90;
// Long enough for every gun, laser and spawner to have fired and its pool to hold its pieces.
constexpr int kWarmUpFrames = 900;

std::unique_ptr<TestEngine> MechanismsEngine(std::pair<int, int> screen) {
  auto level = std::make_unique<TestEngine>(screen);
  (*level)->log().SetCapture(false);
  (*level)->scenes().LoadSceneNow("Mechanisms");
  (*level)->Frame(kFrame);
  return level;
}

sb::GameObject& FindBall(sb::Engine& engine) {
  for (auto& root : engine.world().Roots())
    if (root->CompareTag("Player")) return *root;
  throw std::runtime_error("Mechanisms made no ball");
}

// The ball kicked in a seeded random direction every 1.5 s, and brought back after a death.
class KickedBall {
 public:
  explicit KickedBall(sb::Engine& engine) : m_engine(engine), m_ball(FindBall(engine)) {}
  void BeforeFrame() {
    if (!m_ball.ActiveInHierarchy()) {
      m_engine.events().Broadcast(game::events::kRestart);
      ++m_restarts;
    } else if (++m_frame % kFramesBetweenKicks == 0) {
      std::uniform_real_distribution<float> side(-30, 30), up(20, 70);
      m_ball.GetComponent<sb::Rigidbody2D>()->SetVelocity({side(m_random), up(m_random)});
    }
  }
  int Restarts() const { return m_restarts; }

 private:
  sb::Engine& m_engine;
  sb::GameObject& m_ball;
  std::mt19937 m_random{7};
  long m_frame = 0;
  int m_restarts = 0;
};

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
