/*
 * Casts a beam from the "Laser" child along the gun's up axis, damages the nearest solid thing if
 * it has a DamagePlayer, and draws the line to the impact. Start picks one of two endless tasks:
 * timed shots that fade out, or a steady beam renewed each frame. Both go through CastBeam,
 * DamageTarget and DrawBeam, handing the hit from one to the next.
 */
#include "game/hazards/laser_gun.h"

#include "game/core/authoring_check.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene_builder.h"
#include "game/player/damage_player.h"

namespace game {

namespace {
constexpr int kBeamSortingOrder = 5;
constexpr float kFadeSeconds = 1;
constexpr float kFarthestHit = 100;  // hits at this distance or beyond never count
constexpr const char* kHideState = "FxLaserExplosionHide";

sb::Color Faded(sb::Color c) { return {c.r, c.g, c.b, 0}; }
}  // namespace

// Later methods use the child and its line without testing them, so both are demanded here.
void LaserGun::Awake() {
  m_laser = gameObject().Find("Laser");
  if (!m_laser) FailAuthoring(*this, "needs a child \"Laser\" with a LineRenderer");
  m_line_render = m_laser->GetComponent<sb::LineRenderer>();
  if (!m_line_render) FailAuthoring(*this, "needs a LineRenderer on its child \"Laser\"");
  m_line_render->sortingOrder = kBeamSortingOrder;
}

void LaserGun::Start() {
  if (m_is_time_shoot) {
    StartTask("Attak", Attak());
  } else {
    StartTask("Attak_v2", Attak_v2());
  }
}

void LaserGun::Shoot() {
  const sb::Vec3 at = gameObject().Position();
  m_line_render->SetPosition(0, at);
  m_line_render->SetPosition(1, at + sb::Vec3{5, 5, 0});
}

// Finds the nearest hit by comparing distances, so the order of m_hits does not matter. With a
// trigger at 2 and walls at 7 and 4, the wall at 4 wins. With no hit the target stays null.
LaserGun::BeamHit LaserGun::CastBeam() {
  static const unsigned mask = sb::LayerMask({"Player", "Default", "Element"});
  const sb::Vec2 origin = m_laser->Position();
  engine().Get<sb::Physics2D>().RayCastAll(origin, gameObject().Up(), m_max_distance_laser, mask, m_hits);
  BeamHit result;
  float best = kFarthestHit;
  for (const sb::RaycastHit2D& hit : m_hits) {
    // Triggers let the beam through, and the gun's own collider must not block it.
    if (hit.isTrigger || &hit.collider->gameObject() == &gameObject()) continue;
    if (best > hit.distance) {
      best = hit.distance;
      result.target = &hit.collider->gameObject();
      result.point = hit.point;
    }
  }
  return result;
}

sb::Vec3 LaserGun::BeamEnd() const { return m_line_render->GetPosition(1); }

sb::Vec2 LaserGun::BeamOrigin() const { return m_laser->Position(); }

sb::Vec2 LaserGun::BeamFullEnd() const { return BeamOrigin() + gameObject().Up() * m_max_distance_laser; }

sb::Vec3 LaserGun::ImpactPosition(const BeamHit& hit) const {
  if (hit.target) return {hit.point.x, hit.point.y, 0};
  return BeamFullEnd();
}

// Only the nearest target gets here, so a wall in front shields the ball.
void LaserGun::DamageTarget(const BeamHit& hit) {
  if (!hit.target) return;
  if (auto* damage = hit.target->GetComponent<DamagePlayer>()) damage->Damage();
}

void LaserGun::DrawBeam(const BeamHit& hit) {
  m_line_render->SetPosition(0, m_laser->Position());
  m_line_render->SetPosition(1, ImpactPosition(hit));
}

sb::Task LaserGun::Attak() {
  co_await sb::WaitSeconds(m_begin_time);
  // Read once before the first fade, because each fade leaves the line at alpha 0 and the next
  // shot needs the full colours back.
  const sb::Color fullStart = m_line_render->startColor;
  const sb::Color fullEnd = m_line_render->endColor;
  for (;;) {
    const BeamHit hit = CastBeam();
    DamageTarget(hit);
    DrawBeam(hit);
    if (m_anim_explosion) {
      sb::GameObject* effect = engine().pool().Spawn(*m_anim_explosion, gameObject().Position(), gameObject().Rotation());
      if (auto* animator = effect->GetComponent<sb::Animator>()) animator->Play(kHideState);
      effect->SetPosition(ImpactPosition(hit));
    }
    m_line_render->startColor = fullStart;
    m_line_render->endColor = fullEnd;
    // The drawn beam stays where it was shot; the kill cast follows the gun as it points now.
    for (float elapsed = 0; elapsed < kFadeSeconds;) {
      elapsed += engine().time().DeltaTime();
      // After 0.25 s t is 0.25 and a full alpha of 1 has dropped to 0.75. The clamp makes the last
      // step end at exactly 0 when a frame overshoots the second.
      const float t = sb::Clamp01(elapsed / kFadeSeconds);
      m_line_render->startColor = sb::Color::Lerp(fullStart, Faded(fullStart), t);
      m_line_render->endColor = sb::Color::Lerp(fullEnd, Faded(fullEnd), t);
      // A fresh cast each frame keeps the beam deadly through the whole fade.
      DamageTarget(CastBeam());
      co_await sb::NextFrame();
    }
    // The pause starts after the fade: with m_time_attak at 3, shots come about 4 seconds apart.
    co_await sb::WaitSeconds(m_time_attak);
  }
}

// The effect is a copy of the gun's own rather than a pooled one: a pooled effect that went
// back to the pool could be taken by another shot while this gun still moves it. Should the
// effect end itself (a template that despawns when played), a new one is made.
sb::GameObject* LaserGun::OwnImpactEffect() {
  if (!m_anim_explosion) return nullptr;
  // The saved id is checked along with the pointer before the effect is touched; one already
  // marked for destruction counts as gone.
  if (m_own_effect && engine().world().IsAlive(m_own_effect, m_own_effect_id) && !m_own_effect->IsDestroyPending())
    return m_own_effect;
  m_own_effect = sb::Instantiate(engine(), *m_anim_explosion, gameObject().Position(), gameObject().Rotation(), &gameObject());
  m_own_effect_id = m_own_effect->Id();
  return m_own_effect;
}

sb::Task LaserGun::Attak_v2() {
  co_await sb::WaitSeconds(m_begin_time);
  for (;;) {
    const BeamHit hit = CastBeam();
    DamageTarget(hit);
    DrawBeam(hit);
    if (sb::GameObject* effect = OwnImpactEffect()) effect->SetPosition(ImpactPosition(hit));
    co_await sb::NextFrame();
  }
}

}  // namespace game
