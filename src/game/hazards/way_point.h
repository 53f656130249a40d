#pragma once
// One stop of a saw road: where the road goes on from here, what an arriving saw does next,
// and an optional bridge to a waypoint of another road. Saws find it by its collider on the
// layer "WayPoint".
#include "platform/scene/enum_names.h"
#include "platform/scene/fields.h"

namespace game {

class WayPoint : public sb::Component {
 public:
  enum class StateWayPoint { MOVE_NEXT = 0, MOVE_BACK = 1, WAIT_AND_MOVE_NEXT = 2, RANDOM_MOVE_NEXT = 3, END_ROAD = 4 };

  WayPoint* m_prev = nullptr;
  WayPoint* m_next = nullptr;
  WayPoint* m_bridge = nullptr;
  StateWayPoint m_state_way_point = StateWayPoint::MOVE_NEXT;
  float m_wait_second = 1;

  static void Fields(sb::FieldList<WayPoint>& f);
};

}  // namespace game

template <>
struct sb::EnumNames<game::WayPoint::StateWayPoint> {
  using S = game::WayPoint::StateWayPoint;
  static constexpr std::pair<const char*, S> values[] = {{"MOVE_NEXT", S::MOVE_NEXT},
                                                         {"MOVE_BACK", S::MOVE_BACK},
                                                         {"WAIT_AND_MOVE_NEXT", S::WAIT_AND_MOVE_NEXT},
                                                         {"RANDOM_MOVE_NEXT", S::RANDOM_MOVE_NEXT},
                                                         {"END_ROAD", S::END_ROAD}};
};

inline void game::WayPoint::Fields(sb::FieldList<WayPoint>& f) {
  f("m_prev", &WayPoint::m_prev)("m_next", &WayPoint::m_next)("m_bridge", &WayPoint::m_bridge)(
      "m_state_way_point", &WayPoint::m_state_way_point)("m_wait_second", &WayPoint::m_wait_second);
}
