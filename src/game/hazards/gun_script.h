#pragma once
// Fires a bullet along its right axis at a fixed interval, with an optional muzzle flash in
// front and an exhaust puff behind, all taken from the object pool.
#include <memory>

#include "game/hazards/abstract_gun_script.h"
#include "platform/core/bounds.h"
#include "platform/scene/fields.h"
#include "platform/scene/object_template.h"

namespace game {

class GunScript : public AbstractGunScript {
 public:
  std::shared_ptr<const sb::ObjectTemplate> Bullet;
  std::shared_ptr<const sb::ObjectTemplate> AnimFireShoot;
  std::shared_ptr<const sb::ObjectTemplate> AnimExhaust;
  sb::Bounds m_bounds_gun;
  sb::Bounds m_bound_fire_shoot;
  sb::Bounds m_bound_exhaust;
  float m_begin_time = 1;
  float m_time_attak = 3;

  static void Fields(sb::FieldList<GunScript>& f) {
    f("Bullet", &GunScript::Bullet)("AnimFireShoot", &GunScript::AnimFireShoot)("AnimExhaust", &GunScript::AnimExhaust)(
        "m_begin_time", &GunScript::m_begin_time)("m_time_attak", &GunScript::m_time_attak);
  }

  void Shoot() override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  sb::Task Attak();
  // Takes an effect at the gun, riding with it, moved `distance` along `axis` in world space.
  void PlaceEffect(const sb::ObjectTemplate& effect, sb::Vec2 axis, float distance);

  float m_fire_shoot_scale_y = 1;  // the templates' authored y scales
  float m_exhaust_scale_y = 1;
};

}  // namespace game
