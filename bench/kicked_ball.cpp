/*
 * Before each frame, either broadcasts a restart for an inactive ball or counts the frame towards
 * the next random kick.
 */
#include "kicked_ball.h"

#include <stdexcept>

#include "game/core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody_2d.h"
#include "support/test_engine.h"

namespace bench_support {

namespace {
constexpr int kFramesBetweenKicks = 90;
}  // namespace

sb::GameObject& FindBall(sb::Engine& engine) {
  if (sb::GameObject* ball = testing_support::FindRootTagged(engine.world(), "Player")) return *ball;
  throw std::runtime_error("the scene " + engine.scenes().ActiveSceneName() + " made no ball");
}

// The ball is looked up once, so it must already exist and outlive this object.
KickedBall::KickedBall(sb::Engine& engine) : m_engine(engine), m_ball(FindBall(engine)) {}

void KickedBall::BeforeFrame() {
  if (!m_ball.ActiveInHierarchy()) {
    m_engine.events().Broadcast(game::events::kRestart);
    ++m_restarts;
  } else if (++m_frame % kFramesBetweenKicks == 0) {
    // Braces evaluate left to right: side is drawn before up, keeping the seeded sequence
    // repeatable.
    std::uniform_real_distribution<float> side(-30, 30), up(20, 70);
    m_ball.GetComponent<sb::Rigidbody2D>()->SetVelocity({side(m_random), up(m_random)});
  }
}

}  // namespace bench_support
