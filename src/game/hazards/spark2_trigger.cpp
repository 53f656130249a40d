/*
 * Finds its animator and hashes the state names once on load; each entry of the ball then triggers
 * the hiding, takes a spark from the pool at the trap's own place and starts the timed return.
 */
#include "game/hazards/spark2_trigger.h"

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace game {

void Spark2Trigger::Awake() {
  m_animator = GetComponent<sb::Animator>();
  m_hide_hash = sb::Animator::StringToHash("Hide");
  m_show_hash = sb::Animator::StringToHash("Show");
}

void Spark2Trigger::OnTriggerEnter2D(sb::Collider2D& other) {
  if (other.isTrigger || !other.gameObject().CompareTag("Player")) return;
  if (m_animator) m_animator->SetTrigger(m_hide_hash);
  if (!m_spark_2) return;
  sb::GameObject* spark = engine().pool().Spawn(*m_spark_2, gameObject().Position(), gameObject().Rotation());
  // A spark reused from the pool could still carry the speed of its last fall, so it starts from
  // rest.
  if (auto* body = spark->GetComponent<sb::Rigidbody2D>()) body->SetVelocity({0, 0});
  StartTask("Show", Show());
}

sb::Task Spark2Trigger::Show() {
  co_await sb::WaitSeconds(m_time_show);
  if (m_animator) m_animator->Play(m_show_hash);
}

}  // namespace game
