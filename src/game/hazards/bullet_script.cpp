#include "game/hazards/bullet_script.h"

#include "game/core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "game/player/damage_player.h"

namespace game {

namespace {
constexpr double kProtectionSeconds = 0.1;
}

void BulletScript::Awake() { m_rb2d = GetComponent<sb::Rigidbody2D>(); }

// Every life starts protected: the flag is set when the bullet is made and whenever one ends.
void BulletScript::OnEnable() {
  m_left_cooldown = TimeLeft;
  StartTask("DisableImortal", DisableImortal());
  m_is_shoot = true;
  engine().events().AddListener(events::kRestart, this, &BulletScript::Restart);
}

void BulletScript::OnDisable() { engine().events().RemoveListener(events::kRestart, this, &BulletScript::Restart); }

// Back to the pool quietly, with no burst: the replay starts clean.
void BulletScript::Restart() {
  m_is_imortal = true;
  engine().pool().Despawn(&gameObject());
}

sb::Task BulletScript::DisableImortal() {
  co_await sb::WaitSeconds(kProtectionSeconds);
  m_is_imortal = false;
}

void BulletScript::Update() { m_left_cooldown -= engine().time().DeltaTime(); }

void BulletScript::FixedUpdate() {
  if (m_is_shoot) {
    m_is_shoot = false;
    if (m_rb2d) m_rb2d->SetVelocity(gameObject().Right() * Speed);
  }
  if (m_left_cooldown <= 0) {
    m_is_imortal = true;
    destroy_bullet();
  }
}

// The ball is destroyed even while the bullet is protected; only solid things end the bullet.
void BulletScript::OnTriggerEnter2D(sb::Collider2D& other) {
  if (other.isTrigger) return;
  if (other.gameObject().CompareTag("Player")) {
    if (auto* damage = other.gameObject().GetComponent<DamagePlayer>()) damage->Damage();
  }
  if (m_is_imortal) return;
  m_is_imortal = true;
  destroy_bullet();
}

void BulletScript::destroy_bullet() {
  if (AnimExplosion) engine().pool().Spawn(*AnimExplosion, gameObject().Position(), gameObject().Rotation());
  engine().pool().Despawn(&gameObject());
}

}  // namespace game
