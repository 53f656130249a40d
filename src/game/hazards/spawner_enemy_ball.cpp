#include "game/hazards/spawner_enemy_ball.h"

#include "game/core/authoring_check.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody_2d.h"

namespace game {

namespace {
constexpr double kFirstRelease = 0.5;
}

// An empty list is a spawner switched off by its level maker.
void SpawnerEnemyBall::Awake() { CheckReleaseList(*this, "m_list_spawn", m_list_spawn, "spawner"); }

void SpawnerEnemyBall::Start() {
  for (const auto& tmpl : m_list_spawn) engine().pool().Preload(*tmpl, 1);
  StartTask("Spawn", Spawn());
}

sb::Task SpawnerEnemyBall::Spawn() {
  const size_t count = m_list_spawn.size();
  if (count == 0) co_return;
  size_t index = 0;
  co_await sb::WaitSeconds(kFirstRelease);
  for (;;) {
    sb::GameObject* ball = engine().pool().Spawn(*m_list_spawn[index], gameObject().Position(), gameObject().Rotation());
    // A ball back from the pool would keep the speed it was swallowed at: each round of a
    // stream would leave the pipe faster than the last.
    if (auto* body = ball ? ball->GetComponent<sb::Rigidbody2D>() : nullptr) {
      body->SetVelocity({0, 0});
      body->SetAngularVelocity(0);
    }
    index = (index + 1) % count;
    co_await sb::WaitSeconds(m_time_spawn);
  }
}

}  // namespace game
