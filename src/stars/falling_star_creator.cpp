#include "stars/falling_star_creator.h"

#include "platform/app/engine.h"

namespace game {

void FallingStarCreator::Start() {
  if (m_spawn_object.empty()) {
    engine().log().Line(gameObject().Path() + ": FallingStarCreator has no star templates and releases nothing");
    return;
  }
  StartTask("Spawn", Spawn());
}

// A listed template left empty releases nothing on its turn.
sb::Task FallingStarCreator::Spawn() {
  sb::Random& random = engine().random();
  while (true) {
    co_await sb::WaitSeconds(random.Range(m_min_time, m_max_time));
    const int index = random.Range(0, static_cast<int>(m_spawn_object.size()));
    const float angle = random.Range(m_angle_min, m_angle_max);
    if (const auto& star = m_spawn_object[index]) engine().pool().Spawn(*star, gameObject().Position(), angle);
  }
}

}  // namespace game
