/*
 * Runs a small state machine driven in turn by a polling task and by the mover's events.
 * UpdateState searches for a waypoint or acts on the current one; move_to_waypoint then sets WAIT,
 * so polling does nothing during the journey. When the mover reports IDLE, slot_move_to_point
 * either takes a bridge at once or picks a neighbour and sets NEXT_WAYPOINT for the next poll to
 * act on. WAIT also marks a finished road, and m_road_ended tells the two apart.
 */
#include "game/hazards/saw.h"

#include "game/core/game_events.h"
#include "game/hazards/way_point.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/scene/layers.h"

namespace game {

namespace {
constexpr double kFirstThought = 0.3;
constexpr double kThinkingPeriod = 0.1;
constexpr int kEvenChance = 50;  // of a draw from 0 to 99: one chance in two
}  // namespace

void Saw::Awake() {
  m_move_to_point = GetComponent<EnemyMoveToPoint>();
  m_move_to_point->SetRestartedBySteerer();
}

// A saw switched off mid-journey may have missed its mover's stop, whatever the order the two
// were switched off in; back on, it looks for its road again instead of waiting for ever.
void Saw::OnEnable() {
  engine().events().AddListener(events::kRestart, this, &Saw::Restart);
  m_move_to_point->EventStateChanged.Add(this, [this](StateMove s) { slot_move_to_point(s); });
  if (m_curr_waypoint && !m_road_ended) {
    m_curr_waypoint = nullptr;
    m_state_move_way_points = StateMoveWaypoints::FIND_WAY_POINTS;
  }
  if (m_state_move_way_points != StateMoveWaypoints::WAIT) StartThinking();
}

void Saw::OnDisable() {
  engine().events().RemoveListener(events::kRestart, this, &Saw::Restart);
  m_move_to_point->EventStateChanged.Remove(this);
}

void Saw::Start() {
  // Kept for Restart, which puts the saw back in this state, direction and place.
  m_start_state_move_way_points = m_state_move_way_points;
  m_start_state_directions = m_state_directions;
  m_start_position = gameObject().Position();
}

void Saw::StartThinking() { StartTask("UpdateState", UpdateState()); }

sb::Task Saw::UpdateState() {
  co_await sb::WaitSeconds(kFirstThought);
  for (;;) {
    if (m_state_move_way_points == StateMoveWaypoints::NEXT_WAYPOINT) {
      next_waypoints();
    } else if (m_state_move_way_points == StateMoveWaypoints::FIND_WAY_POINTS) {
      find_waypoints();
    }
    co_await sb::WaitSeconds(kThinkingPeriod);
  }
}

// The nearest waypoint in reach; of equal distances the one the query lists first.
void Saw::find_waypoints() {
  m_next_waypoint = nullptr;
  const sb::Vec3 position = gameObject().Position();
  static const unsigned mask = sb::LayerMask({"WayPoint"});
  engine().Get<sb::Physics2D>().OverlapCircleAll(position, m_radius_find_way_points, mask, m_found);
  // This zero is never compared: the first waypoint found is taken whatever its distance.
  float best = 0;
  for (sb::Collider2D* collider : m_found) {
    auto* waypoint = collider->gameObject().GetComponent<WayPoint>();
    if (!waypoint) continue;
    const float distance = (waypoint->gameObject().Position() - position).Magnitude();
    if (m_next_waypoint && !(distance < best)) continue;
    m_next_waypoint = waypoint;
    best = distance;
  }
  if (m_next_waypoint) {
    move_to_waypoint();
  } else {
    // Finding nothing is final: end_road also stops the thinking task, so there is no further
    // search until Restart.
    end_road();
  }
}

void Saw::move_to_waypoint() {
  // Needs m_next_waypoint to be set. The target becomes the current waypoint on departure, so when
  // IDLE arrives m_curr_waypoint is the one just reached.
  m_move_to_point->move_to_point(m_next_waypoint->gameObject().Position());
  m_state_move_way_points = StateMoveWaypoints::WAIT;
  m_curr_waypoint = m_next_waypoint;
  m_road_ended = false;
}

void Saw::end_road() {
  m_state_move_way_points = StateMoveWaypoints::WAIT;
  m_road_ended = true;
  StopAllTasks();
}

void Saw::slot_move_to_point(StateMove state) {
  if (state != StateMove::IDLE) return;
  // A bridge is taken at once, whatever the waypoint's kind; the kind is acted on only at the next
  // thought, when no bridge was taken.
  if (!random_move_waypoint_bridge()) check_direction();
}

bool Saw::random_move_waypoint_bridge() {
  if (!m_curr_waypoint || !m_curr_waypoint->m_bridge) return false;
  // Draws 0 to 49 stay on the road, 50 to 99 cross the bridge.
  if (engine().random().Range(0, 100) < kEvenChance) return false;
  m_next_waypoint = m_curr_waypoint->m_bridge;
  move_to_waypoint();
  return true;
}

// At either end of an open road the saw turns back by itself.
void Saw::check_direction() {
  if (!m_curr_waypoint) return;
  WayPoint* next = m_curr_waypoint->m_next;
  WayPoint* prev = m_curr_waypoint->m_prev;
  if (!next && !prev) {
    end_road();
    return;
  }
  // On an open road A-B-C, a forward saw at C has no next, so it switches to MOVE_BACK and heads
  // for B; at A it switches forward again.
  if (m_state_directions == StateDirection::MOVE_FORWARD) {
    if (!next) m_state_directions = StateDirection::MOVE_BACK;
    m_next_waypoint = next ? next : prev;
  } else {
    if (!prev) m_state_directions = StateDirection::MOVE_FORWARD;
    m_next_waypoint = prev ? prev : next;
  }
  m_state_move_way_points = StateMoveWaypoints::NEXT_WAYPOINT;
}

void Saw::FlipDirection() {
  m_state_directions = m_state_directions == StateDirection::MOVE_FORWARD ? StateDirection::MOVE_BACK
                                                                         : StateDirection::MOVE_FORWARD;
}

void Saw::next_waypoints() {
  // A saw set to start in NEXT_WAYPOINT has no current waypoint yet, so it goes searching at the
  // next thought.
  if (!m_curr_waypoint) {
    m_state_move_way_points = StateMoveWaypoints::FIND_WAY_POINTS;
    return;
  }
  using Kind = WayPoint::StateWayPoint;
  switch (m_curr_waypoint->m_state_way_point) {
    case Kind::MOVE_NEXT:
      move_to_waypoint();
      break;
    case Kind::MOVE_BACK:
      // The arrival already chose a neighbour for the old direction, so it is chosen again after
      // the flip: coming from A to B, C was picked and now A replaces it. move_to_waypoint must
      // come last, to turn the NEXT_WAYPOINT set by check_direction into WAIT.
      FlipDirection();
      check_direction();
      move_to_waypoint();
      break;
    case Kind::RANDOM_MOVE_NEXT:
      // The draw is only a wish: at an open end check_direction turns the saw to the one neighbour
      // it has.
      m_state_directions = engine().random().Range(0, 100) < kEvenChance ? StateDirection::MOVE_BACK : StateDirection::MOVE_FORWARD;
      check_direction();
      move_to_waypoint();
      break;
    case Kind::WAIT_AND_MOVE_NEXT:
      StartTask("wait_and_move_next", wait_and_move_next(m_curr_waypoint->m_wait_second));
      // Without WAIT each thought would start another waiting task. The neighbour was chosen on
      // arrival, so that task only has to move.
      m_state_move_way_points = StateMoveWaypoints::WAIT;
      break;
    case Kind::END_ROAD:
      end_road();
      break;
  }
}

sb::Task Saw::wait_and_move_next(float time) {
  co_await sb::WaitSeconds(time);
  move_to_waypoint();
}

void Saw::Restart() {
  m_move_to_point->stop_move();
  StopAllTasks();
  // State and direction are reset after the stop, so a change slot_move_to_point makes to them
  // during it does not last.
  m_state_move_way_points = m_start_state_move_way_points;
  m_state_directions = m_start_state_directions;
  gameObject().SetPosition(m_start_position);
  m_curr_waypoint = nullptr;
  m_next_waypoint = nullptr;
  m_road_ended = false;
  // StopAllTasks ended the thinking too, so it starts afresh, with its first delay.
  if (m_state_move_way_points != StateMoveWaypoints::WAIT) StartThinking();
}

}  // namespace game
