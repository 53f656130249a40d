#include "game/hazards/simple_rotate.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/rigidbody_2d.h"

namespace game {

void SimpleRotate::Awake() { m_rb2d = GetComponent<sb::Rigidbody2D>(); }

// fmod keeps the sign of the sum, so a negative speed runs from 0 down towards -360. A body
// turns by a move, so it sweeps what it hits; decor without a body turns its object.
void SimpleRotate::Update() {
  m_current_angle = std::fmod(m_current_angle + m_speed_rotate * engine().time().DeltaTime(), 360.f);
  if (m_rb2d)
    m_rb2d->MoveRotation(m_current_angle);
  else
    gameObject().SetRotation(m_current_angle);
}

}  // namespace game
