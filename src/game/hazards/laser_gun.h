#pragma once
// Fires a straight beam along its up axis from its child "Laser". The beam stops at the first
// solid thing on the layers "Player", "Default" and "Element"; a ball hit there is destroyed.
// Pulsed (a shot, a one-second fade that still kills, a harmless pause) or continuous (recast
// every frame with an impact effect riding at the beam's end).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/raycast_hit_2d.h"
#include "platform/scene/fields.h"
#include "platform/scene/object_template.h"

namespace sb {
class LineRenderer;
}

namespace game {

class LaserGun : public sb::Component {
 public:
  bool m_is_time_shoot = true;
  float m_begin_time = 1;
  float m_time_attak = 3;
  float m_max_distance_laser = 70;
  sb::LineRenderer* m_line_render = nullptr;
  std::shared_ptr<const sb::ObjectTemplate> m_anim_explosion;

  static void Fields(sb::FieldList<LaserGun>& f) {
    f("m_is_time_shoot", &LaserGun::m_is_time_shoot)("m_begin_time", &LaserGun::m_begin_time)(
        "m_time_attak", &LaserGun::m_time_attak)("m_max_distance_laser", &LaserGun::m_max_distance_laser)(
        "m_anim_explosion", &LaserGun::m_anim_explosion);
  }

  // Kept for level tools: draws a short test beam.
  void Shoot();

  struct BeamHit {
    sb::GameObject* target = nullptr;
    sb::Vec2 point;
  };
  // The first solid thing on the beam now, as the gun points at this moment.
  BeamHit CastBeam();
  // Where the beam as drawn ends.
  sb::Vec3 BeamEnd() const;
  // Where the beam starts, and where it would end with nothing in its way.
  sb::Vec2 BeamOrigin() const;
  sb::Vec2 BeamFullEnd() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  sb::Task Attak();
  sb::Task Attak_v2();
  void DamageTarget(const BeamHit& hit);
  void DrawBeam(const BeamHit& hit);
  sb::Vec3 ImpactPosition(const BeamHit& hit) const;
  sb::GameObject* OwnImpactEffect();

  sb::GameObject* m_laser = nullptr;
  sb::GameObject* m_own_effect = nullptr;  // continuous mode: not pooled, so no other shot takes it
  uint64_t m_own_effect_id = 0;
  std::vector<sb::RaycastHit2D> m_hits;
};

}  // namespace game
