#pragma once
// Drives its body in a straight line to a target point at a constant speed and tells its
// listeners when it starts and stops. A saw steers it along a road; a placed mover with an
// authored target and the moving state travels there on its own from the level's start.
#include <functional>
#include <vector>

#include "platform/scene/enum_names.h"
#include "platform/scene/fields.h"

namespace sb {
class Rigidbody2D;
}

namespace game {

enum class StateMove { IDLE = 0, MOTION = 1 };

}  // namespace game

template <>
struct sb::EnumNames<game::StateMove> {
  static constexpr std::pair<const char*, game::StateMove> values[] = {{"IDLE", game::StateMove::IDLE},
                                                                       {"MOTION", game::StateMove::MOTION}};
};

namespace game {

// Listeners called in registration order; a listener is known by its owner.
class DelegateCurentState {
 public:
  void Add(const void* owner, std::function<void(StateMove)> listener);
  void Remove(const void* owner);
  void operator()(StateMove state) const;

 private:
  struct Listener {
    const void* owner;
    std::function<void(StateMove)> call;
  };
  std::vector<Listener> m_listeners;
};

class EnemyMoveToPoint : public sb::Component {
 public:
  DelegateCurentState EventStateChanged;
  float m_distance_stop = 0.5f;
  float m_speed = 2;
  sb::Vec3 m_target_point;
  StateMove m_state_move = StateMove::IDLE;

  static void Fields(sb::FieldList<EnemyMoveToPoint>& f) {
    f("m_distance_stop", &EnemyMoveToPoint::m_distance_stop)("m_speed", &EnemyMoveToPoint::m_speed)(
        "m_target_point", &EnemyMoveToPoint::m_target_point)("m_state_move", &EnemyMoveToPoint::m_state_move);
  }

  void move_to_point(sb::Vec3 pos);
  void stop_move();
  // A steering component (the saw) restores the mover itself on "Restart".
  void SetRestartedBySteerer() { m_restarted_by_steerer = true; }
  void Restart();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void ChangeState(StateMove state);

  sb::Rigidbody2D* m_rb2d = nullptr;
  bool m_restarted_by_steerer = false;
  sb::Vec3 m_start_position;
  sb::Vec3 m_start_target_point;
  StateMove m_start_state_move = StateMove::IDLE;
};

}  // namespace game
