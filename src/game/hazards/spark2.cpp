#include "game/hazards/spark2.h"

#include "game/core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider_2d.h"
#include "game/player/damage_player.h"

namespace game {

namespace {
constexpr double kProtectedSeconds = 0.1;  // long enough to fall clear of its trap
}

void Spark2::OnEnable() {
  StartTask("DisableImortal", DisableImortal());
  StartTask("LifeOut", LifeOut());
  engine().events().AddListener(events::kRestart, this, &Spark2::ReturnQuietly);
}

void Spark2::OnDisable() { engine().events().RemoveListener(events::kRestart, this, &Spark2::ReturnQuietly); }

sb::Task Spark2::DisableImortal() {
  co_await sb::WaitSeconds(kProtectedSeconds);
  m_is_imortal = false;
}

// A spark that falls past every solid thing (off a ledge, into a pit) would otherwise stay
// out of its pool for good.
sb::Task Spark2::LifeOut() {
  co_await sb::WaitSeconds(kLifeSeconds);
  ReturnQuietly();
}

// Back to the pool with no burst, its next life protected again.
void Spark2::ReturnQuietly() {
  m_is_imortal = true;
  engine().pool().Despawn(&gameObject());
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
