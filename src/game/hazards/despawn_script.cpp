/*
 * Hands its object to the pool when an animation event fires.
 */
#include "game/hazards/despawn_script.h"

#include "platform/engine/engine.h"

namespace game {

void DespawnScript::Despanw() { engine().pool().Despawn(&gameObject()); }

}  // namespace game
