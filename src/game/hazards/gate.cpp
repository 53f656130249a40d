#include "game/hazards/gate.h"

#include "game/core/authoring_check.h"
#include "platform/engine/engine.h"

namespace game {

namespace {

constexpr float kWheelSpeed = 100;   // degrees per second
constexpr float kBarFactor = 10;     // local units the bar may travel per total time
constexpr float kTotalTime = 3;      // seconds
constexpr float kArrivedSqr = 0.001f;

float SqrDistance(sb::Vec3 a, sb::Vec3 b) {
  const sb::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

sb::Vec3 MoveTowards(sb::Vec3 from, sb::Vec3 to, float maxStep) {
  const sb::Vec3 d = to - from;
  const float length = d.Magnitude();
  if (length <= maxStep || length == 0) return to;
  return from + d * (maxStep / length);
}

}  // namespace

// A gate without its parts would crash on the first switch; say which one is missing.
void Gate::Awake() {
  m_gear = gameObject().Find("gear");
  m_gate = gameObject().Find("gate");
  if (!m_gate || !m_gear) FailAuthoring(*this, "needs the children \"gate\" (the bar) and \"gear\" (the wheel)");
  m_lock_position = m_gate->LocalPosition();
  m_unlock_position = {-m_lock_position.x, m_lock_position.y, m_lock_position.z};
}

void Gate::SetLock(bool lock) {
  m_is_lock = lock;
  GateUpdate();
}

void Gate::GateUpdate() {
  StopAllTasks();
  StartTask("coroutineGateLock", coroutineGateLock());
}

void Gate::ImmediatelyLock() { JumpTo(true); }
void Gate::ImmediatelyUnLock() { JumpTo(false); }

void Gate::JumpTo(bool lock) {
  m_is_lock = lock;
  m_gate->SetLocalPosition(lock ? m_lock_position : m_unlock_position);
  StopAllTasks();
}

// The bar's pace grows with the elapsed time measured from `start`, so it slides at a steady
// 10 / 3 units per second from wherever it stood.
sb::Task Gate::coroutineGateLock() {
  const float wheelSpeed = m_is_lock ? -kWheelSpeed : kWheelSpeed;
  const sb::Vec3 start = m_gate->LocalPosition();
  const sb::Vec3 end = m_is_lock ? m_lock_position : m_unlock_position;
  float elapsed = 0;
  while (SqrDistance(m_gate->LocalPosition(), end) > kArrivedSqr) {
    const float dt = engine().time().DeltaTime();
    elapsed += dt;
    m_gate->SetLocalPosition(MoveTowards(start, end, elapsed / kTotalTime * kBarFactor));
    m_gear->SetLocalRotation(m_gear->LocalRotation() + wheelSpeed * dt);
    co_await sb::NextFrame();
  }
}

}  // namespace game
