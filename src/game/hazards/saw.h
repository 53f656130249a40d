#pragma once
// A saw that travels a waypoint road: it finds the nearest waypoint around it, then steers its
// mover from waypoint to waypoint as each waypoint says. It thinks every 0.1 seconds; arrivals
// come from the mover. Harm comes from the contact component on the same object.
#include <vector>

#include "game/hazards/enemy_move_to_point.h"
#include "platform/scene/enum_names.h"
#include "platform/scene/fields.h"

namespace sb {
class Collider2D;
}

namespace game {

class WayPoint;

class Saw : public sb::Component {
 public:
  enum class StateMoveWaypoints { FIND_WAY_POINTS = 0, NEXT_WAYPOINT = 1, WAIT = 2 };
  enum class StateDirection { MOVE_FORWARD = 0, MOVE_BACK = 1 };

  StateMoveWaypoints m_state_move_way_points = StateMoveWaypoints::FIND_WAY_POINTS;
  StateDirection m_state_directions = StateDirection::MOVE_FORWARD;
  static constexpr float m_radius_find_way_points = 20;
  WayPoint* m_curr_waypoint = nullptr;
  WayPoint* m_next_waypoint = nullptr;

  static void Fields(sb::FieldList<Saw>& f);

  void find_waypoints();
  void next_waypoints();
  void move_to_waypoint();
  void end_road();
  bool random_move_waypoint_bridge();
  void check_direction();
  void slot_move_to_point(StateMove state);
  void Restart();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  sb::Task UpdateState();
  sb::Task wait_and_move_next(float time);
  void StartThinking();
  void FlipDirection();

  EnemyMoveToPoint* m_move_to_point = nullptr;
  StateMoveWaypoints m_start_state_move_way_points = StateMoveWaypoints::FIND_WAY_POINTS;
  StateDirection m_start_state_directions = StateDirection::MOVE_FORWARD;
  sb::Vec3 m_start_position;
  bool m_road_ended = false;  // stopped for good by end_road, until "Restart"
  std::vector<sb::Collider2D*> m_found;
};

}  // namespace game

template <>
struct sb::EnumNames<game::Saw::StateMoveWaypoints> {
  using S = game::Saw::StateMoveWaypoints;
  static constexpr std::pair<const char*, S> values[] = {
      {"FIND_WAY_POINTS", S::FIND_WAY_POINTS}, {"NEXT_WAYPOINT", S::NEXT_WAYPOINT}, {"WAIT", S::WAIT}};
};

template <>
struct sb::EnumNames<game::Saw::StateDirection> {
  using S = game::Saw::StateDirection;
  static constexpr std::pair<const char*, S> values[] = {{"MOVE_FORWARD", S::MOVE_FORWARD},
                                                         {"MOVE_BACK", S::MOVE_BACK}};
};

inline void game::Saw::Fields(sb::FieldList<Saw>& f) {
  f("m_state_move_way_points", &Saw::m_state_move_way_points)("m_state_directions", &Saw::m_state_directions);
}
