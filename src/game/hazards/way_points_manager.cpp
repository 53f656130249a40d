#include "game/hazards/way_points_manager.h"

#include <vector>

#include "game/hazards/way_point.h"

namespace game {

namespace {
constexpr size_t kFewestLinkedWaypoints = 3;
}

// Shorter roads keep the links they were authored with. A child without a waypoint leaves a
// gap in the chain rather than stopping the level.
void WayPointsManager::Awake() {
  const size_t n = gameObject().ChildCount();
  if (n < kFewestLinkedWaypoints) return;
  std::vector<WayPoint*> points(n);
  for (size_t i = 0; i < n; ++i) points[i] = gameObject().GetChild(i)->GetComponent<WayPoint>();
  for (size_t i = 1; i < n; ++i) {
    if (points[i - 1]) points[i - 1]->m_next = points[i];
    if (points[i]) points[i]->m_prev = points[i - 1];
  }
  if (m_state != State::LOOPED) return;
  if (points[0]) points[0]->m_prev = points[n - 1];
  if (points[n - 1]) points[n - 1]->m_next = points[0];
}

}  // namespace game
