/*
 * Runs one endless task that waits a random time, then spawns a randomly chosen template at a
 * random angle, both redrawn each round.
 */
#include "game/stars/falling_star_creator.h"

#include "game/core/authoring_check.h"
#include "platform/engine/engine.h"

namespace game {

// An empty list is a sky without shooting stars.
void FallingStarCreator::Awake() { CheckReleaseList(*this, "m_spawn_object", m_spawn_object, "creator"); }

void FallingStarCreator::Start() {
  // With an empty list the task must not start, since Spawn would have no element to index.
  if (!m_spawn_object.empty()) StartTask("Spawn", Spawn());
}

sb::Task FallingStarCreator::Spawn() {
  sb::Random& random = engine().random();
  while (true) {
    co_await sb::WaitSeconds(random.Range(m_min_time, m_max_time));
    const int index = random.Range(0, static_cast<int>(m_spawn_object.size()));
    const float angle = random.Range(m_angle_min, m_angle_max);
    engine().pool().Spawn(*m_spawn_object[index], gameObject().Position(), angle);
  }
}

}  // namespace game
