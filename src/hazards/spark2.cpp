#include "hazards/spark2.h"

#include "platform/app/engine.h"
#include "platform/physics/collider_2d.h"
#include "player/damage_player.h"

namespace game {

namespace {
constexpr double kProtectedSeconds = 0.1;  // long enough to fall clear of its trap
}

void Spark2::OnEnable() { StartTask("DisableImortal", DisableImortal()); }

sb::Task Spark2::DisableImortal() {
  co_await sb::WaitSeconds(kProtectedSeconds);
  m_is_imortal = false;
}

// The ball dies even while the spark is protected; only the spark's own end waits.
void Spark2::OnTriggerEnter2D(sb::Collider2D& other) {
  if (other.isTrigger) return;
  if (other.gameObject().CompareTag("Player"))
    if (auto* damage = other.gameObject().GetComponent<DamagePlayer>()) damage->Damage();
  if (m_is_imortal) return;
  m_is_imortal = true;
  if (m_explosion) engine().pool().Spawn(*m_explosion, gameObject().Position(), gameObject().Rotation());
  engine().pool().Despawn(&gameObject());
}

}  // namespace game
