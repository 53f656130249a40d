/*
 * Scales the rate by the frame's time, so the spin does not depend on the frame rate.
 */
#include "game/hazards/rotation_portal.h"

#include "platform/engine/engine.h"

namespace game {

void RotationPortal::Update() {
  gameObject().SetLocalRotation(gameObject().LocalRotation() + m_rotate_angle * engine().time().DeltaTime());
}

}  // namespace game
