#include "game/hazards/gun_script.h"

#include "game/core/authoring_check.h"
#include "platform/engine/engine.h"
#include "platform/engine/template_access.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// The template's own sprite box, in the sprite's units, and its authored y scale.
struct TemplateSprite {
  sb::Bounds bounds;
  float scaleY = 1;
};

TemplateSprite ReadTemplateSprite(sb::Engine& engine, const sb::ObjectTemplate& tmpl) {
  const std::unique_ptr<sb::GameObject> object = sb::ReadTemplate(engine, tmpl);
  TemplateSprite result;
  result.scaleY = object->LocalScale().y;
  const auto* renderer = object->GetComponent<sb::SpriteRenderer>();
  if (renderer && renderer->sprite) result.bounds = renderer->sprite->LocalBounds();
  return result;
}

}  // namespace

void GunScript::Awake() {
  if (!Bullet) FailAuthoring(*this, "needs a Bullet template");
}

void GunScript::Start() {
  auto* renderer = GetComponent<sb::SpriteRenderer>();
  if (renderer && renderer->sprite) m_bounds_gun = renderer->sprite->LocalBounds();
  if (AnimFireShoot) {
    const TemplateSprite flash = ReadTemplateSprite(engine(), *AnimFireShoot);
    m_bound_fire_shoot = flash.bounds;
    m_fire_shoot_scale_y = flash.scaleY;
  }
  if (AnimExhaust) {
    const TemplateSprite puff = ReadTemplateSprite(engine(), *AnimExhaust);
    m_bound_exhaust = puff.bounds;
    m_exhaust_scale_y = puff.scaleY;
  }
  StartTask("Attak", Attak());
}

sb::Task GunScript::Attak() {
  co_await sb::WaitSeconds(m_begin_time);
  for (;;) {
    Shoot();
    co_await sb::WaitSeconds(m_time_attak);
  }
}

// Both offsets use the y half heights and y scales, the flash's along the right axis too:
// the gun is drawn square so that its muzzle is half its height from its centre.
void GunScript::Shoot() {
  const float gunHalf = gameObject().LocalScale().y * m_bounds_gun.extents.y;
  if (AnimFireShoot) {
    const float k_f = gunHalf + m_fire_shoot_scale_y * m_bound_fire_shoot.extents.y;
    PlaceEffect(*AnimFireShoot, gameObject().Right(), k_f);
  }
  engine().pool().Spawn(*Bullet, gameObject().Position(), gameObject().Rotation());
  if (AnimExhaust) {
    const float k_e = gunHalf + m_exhaust_scale_y * m_bound_exhaust.extents.y;
    PlaceEffect(*AnimExhaust, -gameObject().Up(), k_e);
  }
}

void GunScript::PlaceEffect(const sb::ObjectTemplate& effect, sb::Vec2 axis, float distance) {
  sb::GameObject* placed = engine().pool().Spawn(effect, gameObject().Position(), gameObject().Rotation());
  placed->SetParent(&gameObject());
  placed->SetPosition(placed->Position() + sb::Vec3(axis * distance));
}

}  // namespace game
