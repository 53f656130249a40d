#pragma once
// On the imported map's object: the map's place and size in world units, for the follow
// camera and the moving backgrounds.
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace sb {
class TiledMap;
}

namespace game {

class TiledMapStates : public sb::Component {
 public:
  sb::Vec3 PositionMap() const { return m_position_map; }  // the map's top-left corner
  float HeightMap() const { return m_heigth_map; }
  float WidthMap() const { return m_width_map; }
  // Without an imported map the sizes stay 0, which limits nothing.
  bool HasMap() const { return m_tiled_map != nullptr; }

 protected:
  void Awake() override;

 private:
  sb::TiledMap* m_tiled_map = nullptr;  // none leaves the map at 0 size
  sb::Vec3 m_position_map;
  float m_heigth_map = 0;
  float m_width_map = 0;
};

}  // namespace game
