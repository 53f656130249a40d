/*
 * Releases pooled copies of the listed templates one at a time, at the spawner's own position and
 * rotation, going round the list. Awake reports null entries because Start and Spawn dereference
 * each entry without a check, and Start preloads the pool before the release task begins.
 */
#include "hazards/spawner_enemy_ball.h"

#include <algorithm>

#include "level/authoring_check.h"
#include "platform/app/engine.h"

namespace game {

namespace {
constexpr double kFirstRelease = 0.5;
}

// An empty list is allowed (a spawner switched off by its level maker) but is worth a word.
void SpawnerEnemyBall::Awake() {
  if (m_list_spawn.empty())
    engine().log().Line("warning: " + AuthoringPlace(*this) + ".m_list_spawn is empty: the spawner releases nothing");
  if (std::find(m_list_spawn.begin(), m_list_spawn.end(), nullptr) != m_list_spawn.end())
    FailAuthoring(*this, "has an empty entry in m_list_spawn");
}

void SpawnerEnemyBall::Start() {
  for (const auto& tmpl : m_list_spawn) engine().pool().Preload(*tmpl, 1);
  StartTask("Spawn", Spawn());
}

sb::Task SpawnerEnemyBall::Spawn() {
  const size_t count = m_list_spawn.size();
  // An empty list must leave here: the modulo below would divide by zero.
  if (count == 0) co_return;
  size_t index = 0;
  co_await sb::WaitSeconds(kFirstRelease);
  for (;;) {
    engine().pool().Spawn(*m_list_spawn[index], gameObject().Position(), gameObject().Rotation());
    // With three templates the order is 0, 1, 2, 0.
    index = (index + 1) % count;
    co_await sb::WaitSeconds(m_time_spawn);
  }
}

}  // namespace game
