/*
 * Redraws a two-point line in every LateUpdate, from the gun's beam origin to where a fresh cast
 * stops, or to the beam's full end when the cast finds no target.
 */
#include "game/hazards/laser_sight.h"

#include "game/hazards/laser_gun.h"
#include "game/core/authoring_check.h"
#include "platform/render/line_renderer.h"

namespace game {

void LaserSight::Awake() {
  sb::GameObject* parent = gameObject().Parent();
  m_gun = parent ? parent->GetComponent<LaserGun>() : nullptr;
  m_line = GetComponent<sb::LineRenderer>();
  if (!m_gun || !m_line) FailAuthoring(*this, "needs a LineRenderer of its own and a LaserGun on its parent");
}

void LaserSight::LateUpdate() {
  const LaserGun::BeamHit hit = m_gun->CastBeam();
  m_line->SetPosition(0, m_gun->BeamOrigin());
  m_line->SetPosition(1, hit.target ? hit.point : m_gun->BeamFullEnd());
}

}  // namespace game
