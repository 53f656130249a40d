/*
 * Steers one pooled shooting star. OnEnable winds the flight clock back to m_time_left and draws a
 * new spin; Update then moves the star each frame and despawns it once the clock reaches zero.
 */
#include "game/stars/falling_star.h"

#include "game/hazards/rotation_portal.h"
#include "platform/engine/engine.h"

namespace game {

namespace {
constexpr float kSpinMin = -200;  // degrees per second
constexpr float kSpinMax = -110;
}  // namespace

void FallingStar::Awake() {
  sb::GameObject* star = gameObject().Find("star");
  m_rotation_script = star ? star->GetComponent<RotationPortal>() : nullptr;
}

void FallingStar::OnEnable() {
  m_left_cooldown = m_time_left;
  if (m_rotation_script) m_rotation_script->m_rotate_angle = engine().random().Range(kSpinMin, kSpinMax);
}

void FallingStar::Update() {
  const float dt = engine().time().DeltaTime();
  m_left_cooldown -= dt;
  // With the defaults, 1 unit per second for 3 seconds, the star travels about 3 units.
  gameObject().SetPosition(gameObject().Position() + sb::Vec3(gameObject().Up() * (speed * dt)));
  if (m_left_cooldown <= 0) engine().pool().Despawn(&gameObject());
}

}  // namespace game
