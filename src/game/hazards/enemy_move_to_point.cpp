#include "game/hazards/enemy_move_to_point.h"

#include <algorithm>

#include "game/core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody_2d.h"

namespace game {

namespace {
constexpr float kShortestDirection = 0.00001f;
}

void DelegateCurentState::Add(const void* owner, std::function<void(StateMove)> listener) {
  m_listeners.push_back({owner, std::move(listener)});
}

void DelegateCurentState::Remove(const void* owner) {
  std::erase_if(m_listeners, [owner](const Listener& l) { return l.owner == owner; });
}

// A listener may register or remove listeners while it is called, so the call runs on a copy.
void DelegateCurentState::operator()(StateMove state) const {
  if (m_listeners.empty()) return;
  const std::vector<Listener> listeners = m_listeners;
  for (const Listener& l : listeners) l.call(state);
}

void EnemyMoveToPoint::Awake() { m_rb2d = GetComponent<sb::Rigidbody2D>(); }

void EnemyMoveToPoint::OnEnable() {
  engine().events().AddListener(events::kRestart, this, &EnemyMoveToPoint::Restart);
}

void EnemyMoveToPoint::OnDisable() {
  engine().events().RemoveListener(events::kRestart, this, &EnemyMoveToPoint::Restart);
  ChangeState(StateMove::IDLE);
}

void EnemyMoveToPoint::Start() {
  m_start_position = gameObject().Position();
  m_start_target_point = m_target_point;
  m_start_state_move = m_state_move;
}

void EnemyMoveToPoint::move_to_point(sb::Vec3 pos) {
  m_target_point = pos;
  ChangeState(StateMove::MOTION);
}

void EnemyMoveToPoint::stop_move() { ChangeState(StateMove::IDLE); }

void EnemyMoveToPoint::ChangeState(StateMove state) {
  m_state_move = state;
  EventStateChanged(state);
}

// The velocity is set before the arrival test and kept after it: the body drifts on under
// its own physics until the next command.
void EnemyMoveToPoint::FixedUpdate() {
  if (m_state_move != StateMove::MOTION) return;
  const sb::Vec3 p = gameObject().Position();
  const sb::Vec3 difference = m_target_point - p;
  const float distance = difference.Magnitude();
  const sb::Vec3 dir = distance < kShortestDirection ? sb::Vec3{} : difference * (1.f / distance);
  if (m_rb2d) m_rb2d->SetVelocity(sb::Vec2(dir * m_speed));
  if (distance <= m_distance_stop) ChangeState(StateMove::IDLE);
}

// A placed mover starts its journey again from where it was placed; a steered one is put back
// by its steerer, which also knows its road.
void EnemyMoveToPoint::Restart() {
  if (m_rb2d) m_rb2d->SetVelocity({0, 0});
  if (m_restarted_by_steerer) return;
  gameObject().SetPosition(m_start_position);
  m_target_point = m_start_target_point;
  m_state_move = m_start_state_move;
}

}  // namespace game
