#pragma once
// Builds a Tiled map into a detached object: one child per layer (groups nest), tile layers
// drawn and solid, object layers made of template copies. The object carries a TiledMap;
// its position is the map's top-left corner, the map running down from it (y up).
#include <filesystem>

namespace sb {

class Engine;
class GameObject;

// Throws DataError naming the map file and the layer or object at fault; `root` is then
// half-built and is to be dropped.
void ImportMap(Engine& engine, const std::filesystem::path& file, GameObject& root);

}  // namespace sb
