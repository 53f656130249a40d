#pragma once
// What one map import shares between its steps: the map read from its file, the objects
// built so far by Tiled object id, and the references still to resolve.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"
#include "platform/tilemap/tiled_format.h"

namespace sb {

class Engine;
class Texture;

// An object of an object layer, built and waiting to be put under its parent.
struct PlacedObject {
  std::unique_ptr<GameObject> built;  // null once attached
  GameObject* object = nullptr;
  GameObject* layerObject = nullptr;
  int parentId = 0;  // a Tiled object id, or 0 for the layer
  Vec2 mapPosition;  // world units from the map's top-left corner
  float mapRotation = 0;
  std::string place;
};

struct ImportContext {
  Engine& engine;
  const tiled::Map& map;
  std::string file;
  float scale;  // world units per map pixel
  GameObject& root;
  ReadContext fields;  // field readers push the references here
  std::map<int, PlacedObject> objects;
  std::vector<int> objectOrder;  // ids in map order
  std::set<int> shapeIds;        // objects of collision layers: shapes, not scene objects
  std::vector<std::shared_ptr<const Texture>> textures;  // by tileset, as map.tilesets

  [[noreturn]] void Fail(const std::string& place, const std::string& message) const;
  // Map pixels (y down) to world units from the map's corner (y up).
  Vec2 ToUnits(tiled::Point pixels) const {
    return {static_cast<float>(pixels.x * scale), static_cast<float>(-pixels.y * scale)};
  }
};

}  // namespace sb
