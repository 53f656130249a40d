// One frame of the Mechanisms level with everything moving (saws on their roads, a mover,
// lasers, guns and bullets, a stream of enemy balls, gates and decor, the ball in play),
// without and with drawing, beside bare Box2D stepping a copy of the same bodies.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <utility>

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
  for (auto _ : state) {
    ball.BeforeFrame();
    engine.Frame(kFrame);
  }
  state.counters["restarts"] = ball.Restarts();
  state.counters["bodies"] = engine.Get<sb::Physics2D>().world().GetBodyCount();
}
BENCHMARK_CAPTURE(MechanismsFrame, update_and_physics, FrameSetup{{9, 16}, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MechanismsFrame, software_draw_540x960, FrameSetup{{540, 960}, true})->Unit(benchmark::kMicrosecond);

// A bare Box2D world holding a copy of every body and fixture of the running level, as they
// stand after the warm-up, moving with their velocities then.
std::unique_ptr<b2World> CopyOfTheLevelsBodies(b2World& level) {
  auto copy = std::make_unique<b2World>(level.GetGravity());
  for (b2Body* body = level.GetBodyList(); body; body = body->GetNext()) {
    if (!body->IsEnabled()) continue;
    b2BodyDef def;
    def.type = body->GetType();
    def.position = body->GetPosition();
    def.angle = body->GetAngle();
    def.linearVelocity = body->GetLinearVelocity();
    def.angularVelocity = body->GetAngularVelocity();
    def.linearDamping = body->GetLinearDamping();
    def.angularDamping = body->GetAngularDamping();
    def.gravityScale = body->GetGravityScale();
    def.bullet = body->IsBullet();
    def.fixedRotation = body->IsFixedRotation();
    b2Body* made = copy->CreateBody(&def);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fixture;
      fixture.shape = f->GetShape();
      fixture.density = f->GetDensity();
      fixture.friction = f->GetFriction();
      fixture.restitution = f->GetRestitution();
      fixture.isSensor = f->IsSensor();
      fixture.filter = f->GetFilterData();
      made->CreateFixture(&fixture);
    }
  }
  return copy;
}

// Stepped as a frame steps the level: 0.02 s steps while a 1/60 s frame's time is owed.
void RawBox2DMechanisms(benchmark::State& state) {
  auto level = MechanismsEngine({9, 16});
  KickedBall ball(level->engine());
  WarmUp(level->engine(), ball);
  auto world = CopyOfTheLevelsBodies(level->engine().Get<sb::Physics2D>().world());
  double owed = 0;
  for (auto _ : state) {
    for (owed += kFrame; owed >= 0.02; owed -= 0.02)
      world->Step(0.02f, sb::Physics2D::kVelocityIterations, sb::Physics2D::kPositionIterations);
  }
  state.counters["bodies"] = world->GetBodyCount();
}
BENCHMARK(RawBox2DMechanisms)->Unit(benchmark::kMicrosecond);

}  // namespace
