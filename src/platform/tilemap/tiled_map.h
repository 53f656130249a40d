#pragma once
// On the object of an imported map, whose position is the map's top-left corner: the map's
// size in pixels and the factor from its pixels to world units.
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace sb {

class TiledMap : public Component {
 public:
  // Art pixels per world unit by default: a 40-pixel tile is one unit.
  static constexpr float kDefaultExportScale = 1.f / 40.f;

  int widthInPixels = 0;
  int heightInPixels = 0;
  float exportScale = kDefaultExportScale;  // world units per pixel

  static void Fields(FieldList<TiledMap>& f) {
    f("widthInPixels", &TiledMap::widthInPixels)("heightInPixels", &TiledMap::heightInPixels)(
        "exportScale", &TiledMap::exportScale);
  }
};

}  // namespace sb
