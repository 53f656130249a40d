/*
 * Looks the body up once in Awake; Body() is null until then.
 */
#include "game/hazards/platform_move.h"

#include "platform/physics/rigidbody_2d.h"

namespace game {

void PlatformMove::Awake() { m_rb2d = GetComponent<sb::Rigidbody2D>(); }

}  // namespace game
