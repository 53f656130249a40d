// The engine's physics against bare Box2D on the same world: a level loaded (the Playground
// at 1×, 4× and 16× its objects, the Mechanisms level after its warm-up), its game components
// switched off so that nothing but physics acts, and a bare copy of its Box2D world
// (bare_world.h). Both are stepped as a frame steps the level and every dynamic body is
// launched alike in both, so that the two worlds move the same way.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "alloc_counter.h"
#include "bare_world.h"
#include "game/core/game_events.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/scene_builder.h"
#include "support/test_engine.h"

namespace {

using bench_support::BareWorld;
using bench_support::kFrame;
using bench_support::kStep;
using testing_support::TestEngine;

constexpr int kFramesBetweenLaunches = 90;
constexpr int kLockstepFrames = 600;
constexpr float kGapBetweenCopies = 8;  // units between side-by-side copies of the map

struct LevelSetup {
  const char* scene;
  int copies;           // of the map, side by side
  int fullFrames;       // of the whole game first, so that pools and spawners have filled
};

void SwitchOffAllButPhysics(sb::GameObject& object) {
  for (auto& c : object.Components())
    if (!dynamic_cast<sb::Rigidbody2D*>(c.get()) && !dynamic_cast<sb::Collider2D*>(c.get())) c->SetEnabled(false);
  for (auto& child : object.Children()) SwitchOffAllButPhysics(*child);
}

float MapWidth(const sb::GameObject& map) {
  std::vector<sb::Collider2D*> colliders;
  map.GetComponentsInChildren(colliders);
  float left = INFINITY, right = -INFINITY;
  for (const sb::Collider2D* c : colliders) {
    const sb::Bounds b = c->bounds();
    left = std::min(left, b.center.x - b.extents.x);
    right = std::max(right, b.center.x + b.extents.x);
  }
  return right - left;
}

void CountBodies(benchmark::State& state, b2World& world) {
  int bodies = 0, awake = 0;
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    ++bodies;
    awake += body->IsAwake() && body->GetType() != b2_staticBody;
  }
  state.counters["bodies"] = bodies;
  state.counters["awake"] = awake;
}

b2Vec2 LaunchVelocity(long frame) { return {(frame / kFramesBetweenLaunches) % 2 ? 25.f : -25.f, 70}; }

// The physics facility's share of a frame: its fixed steps, and the poses drawn between steps.
void EnginePhysicsFrame(sb::Physics2D& physics, double& owed) {
  for (owed += kFrame; owed >= kStep; owed -= kStep) physics.AfterFixedUpdate();
  physics.BeforeDraw();
  physics.AfterDraw();
}

// A level with only its physics running, beside its bare copy.
class LevelPhysics {
 public:
  explicit LevelPhysics(const LevelSetup& setup) : m_level(std::make_unique<TestEngine>(std::pair{9, 16})) {
    sb::Engine& engine = m_level->engine();
    engine.log().SetCapture(false);
    engine.scenes().LoadSceneNow(setup.scene);
    for (int frame = 0; frame < setup.fullFrames; ++frame) {
      engine.Frame(kFrame);
      if (!HasBall()) engine.events().Broadcast(game::events::kRestart);
    }
    sb::GameObject& map = *engine.world().Find("Map");
    const float stride = MapWidth(map) + kGapBetweenCopies;
    for (int copy = 1; copy < setup.copies; ++copy)
      sb::Instantiate(map, map.Position() + sb::Vec3{stride * copy, 0, 0}, map.Rotation());
    for (auto& root : engine.world().Roots()) SwitchOffAllButPhysics(*root);
    m_bare = std::make_unique<BareWorld>(physics());
    for (b2Body* body = physics().world().GetBodyList(); body; body = body->GetNext())
      if (body->GetType() == b2_dynamicBody && body->IsEnabled()) m_launched.push_back(body);
  }

  sb::Physics2D& physics() { return m_level->engine().Get<sb::Physics2D>(); }
  BareWorld& bare() { return *m_bare; }

  // Every dynamic body launched up and sideways in turn every 1.5 s, in both worlds.
  void Launch(long frame) {
    if (frame % kFramesBetweenLaunches != 0) return;
    const b2Vec2 velocity = LaunchVelocity(frame);
    for (b2Body* body : m_launched) {
      sb::ColliderOf(body->GetFixtureList())->attachedRigidbody()->SetVelocity(sb::FromB2(velocity));
      m_bare->CopyOf(*body).SetLinearVelocity(velocity);
    }
  }

  // Runs both side by side; how far apart their dynamic bodies end up (0: the same world).
  float LockstepGap(int frames) {
    double owed = 0;
    for (long frame = 0; frame < frames; ++frame) {
      Launch(frame);
      EnginePhysicsFrame(physics(), owed);
      m_bare->Frame();
    }
    float gap = 0;
    for (b2Body* body : m_launched)
      gap = std::max(gap, (body->GetPosition() - m_bare->CopyOf(*body).GetPosition()).Length());
    return gap;
  }

 private:
  bool HasBall() {
    for (auto& root : m_level->engine().world().Roots())
      if (root->CompareTag("Player") && root->ActiveInHierarchy()) return true;
    return false;
  }

  std::unique_ptr<TestEngine> m_level;
  std::unique_ptr<BareWorld> m_bare;
  std::vector<b2Body*> m_launched;
};

void EnginePhysics(benchmark::State& state, LevelSetup setup) {
  LevelPhysics level(setup);
  state.counters["lockstep_gap"] = level.LockstepGap(kLockstepFrames);
  double owed = 0;
  long frame = kLockstepFrames;
  bench_support::AllocationWindow allocations;
  for (auto _ : state) {
    level.Launch(frame++);
    EnginePhysicsFrame(level.physics(), owed);
  }
  state.counters["engine_allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
  CountBodies(state, level.physics().world());
}

void BareBox2D(benchmark::State& state, LevelSetup setup) {
  LevelPhysics level(setup);
  level.LockstepGap(kLockstepFrames);
  long frame = kLockstepFrames;
  for (auto _ : state) {
    level.Launch(frame++);
    level.bare().Frame();
  }
  CountBodies(state, level.bare().world());
}

// A whole frame of the level as a headless run plays it, undrawn: input, every component, the
// fixed steps with Box2D and their notices, tasks, animators, sound on the silent output. Its
// ball is launched as the bare copy's is, and brought back by "Restart" after a death.
void WholeFrame(benchmark::State& state, LevelSetup setup) {
  TestEngine level;
  sb::Engine& engine = level.engine();
  engine.log().SetCapture(false);
  engine.SetDrawing(false);
  engine.scenes().LoadSceneNow(setup.scene);
  engine.Frame(kFrame);
  sb::GameObject* ball = testing_support::FindRootTagged(engine.world(), "Player");
  if (!ball) throw std::runtime_error(std::string(setup.scene) + " made no ball");
  int restarts = 0;
  auto frame = [&, count = 0L]() mutable {
    if (!ball->ActiveInHierarchy()) {
      engine.events().Broadcast(game::events::kRestart);
      ++restarts;
    } else if (count % kFramesBetweenLaunches == 0) {
      ball->GetComponent<sb::Rigidbody2D>()->SetVelocity(sb::FromB2(LaunchVelocity(count)));
    }
    ++count;
    engine.Frame(kFrame);
  };
  for (int warm = 0; warm < setup.fullFrames + kLockstepFrames; ++warm) frame();
  bench_support::AllocationWindow allocations;
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
  state.counters["restarts"] = restarts;
  CountBodies(state, engine.Get<sb::Physics2D>().world());
}

constexpr LevelSetup kPlayground1{"Playground", 1, 1};
constexpr LevelSetup kPlayground4{"Playground", 4, 1};
constexpr LevelSetup kPlayground16{"Playground", 16, 1};
constexpr LevelSetup kMechanisms{"Mechanisms", 1, 900};
constexpr LevelSetup kLevel1{"Level_1", 1, 1};

BENCHMARK_CAPTURE(EnginePhysics, playground_x1, kPlayground1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareBox2D, playground_x1, kPlayground1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EnginePhysics, playground_x4, kPlayground4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareBox2D, playground_x4, kPlayground4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EnginePhysics, playground_x16, kPlayground16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareBox2D, playground_x16, kPlayground16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EnginePhysics, mechanisms, kMechanisms)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareBox2D, mechanisms, kMechanisms)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeFrame, level_1, kLevel1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareBox2D, level_1, kLevel1)->Unit(benchmark::kMicrosecond);

}  // namespace
