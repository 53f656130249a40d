/*
 * Measures the map once, in Awake; moving or scaling the object later does not change the reported
 * values.
 */
#include "game/level/tiled_map_states.h"

#include "platform/scene/game_object.h"
#include "platform/tilemap/tiled_map.h"

namespace game {

void TiledMapStates::Awake() {
  m_tiled_map = GetComponent<sb::TiledMap>();
  if (!m_tiled_map) return;
  const sb::Vec3 scale = gameObject().LocalScale();
  // A negative scale gives a negative height, which MoveBackground strips with fabs.
  m_heigth_map = scale.y * m_tiled_map->heightInPixels * m_tiled_map->exportScale;
  m_width_map = scale.x * m_tiled_map->widthInPixels * m_tiled_map->exportScale;
  m_position_map = gameObject().Position();
}

}  // namespace game
