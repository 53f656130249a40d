/*
 * Releases a randomly chosen template from the pool at random intervals and angles, on an endless
 * task, after Awake has checked the list.
 */
#include "stars/falling_star_creator.h"

#include <algorithm>

#include "level/authoring_check.h"
#include "platform/app/engine.h"

namespace game {

// An empty list is allowed (a sky without shooting stars) but is worth a word at load.
void FallingStarCreator::Awake() {
  if (m_spawn_object.empty())
    engine().log().Line("warning: " + AuthoringPlace(*this) + ".m_spawn_object is empty: the creator releases nothing");
  // Spawn dereferences its pick without a check, so a null entry is rejected here.
  if (std::find(m_spawn_object.begin(), m_spawn_object.end(), nullptr) != m_spawn_object.end())
    FailAuthoring(*this, "has an empty entry in m_spawn_object");
}

void FallingStarCreator::Start() {
  // Spawn needs at least one entry to pick from.
  if (!m_spawn_object.empty()) StartTask("Spawn", Spawn());
}

sb::Task FallingStarCreator::Spawn() {
  sb::Random& random = engine().random();
  while (true) {
    co_await sb::WaitSeconds(random.Range(m_min_time, m_max_time));
    // The upper end must be exclusive: three templates give Range(0, 3) for indexes 0 to 2.
    const int index = random.Range(0, static_cast<int>(m_spawn_object.size()));
    const float angle = random.Range(m_angle_min, m_angle_max);
    engine().pool().Spawn(*m_spawn_object[index], gameObject().Position(), angle);
  }
}

}  // namespace game
