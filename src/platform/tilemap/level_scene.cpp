/*
 * Connects Tiled maps to the scene manager. AddLevelScenes registers a loader for the map
 * extension and one scene per map found; loading such a scene later comes back through that loader
 * to LoadLevelScene, which loads the template, imports the map into it and only then checks the
 * result. Scene entries hold paths relative to the assets folder, and both the loader and
 * SceneSourceFiles join them to its root again.
 */
#include "platform/tilemap/level_scene.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/scene/data_error.h"
#include "platform/scene/scene_manager.h"
#include "platform/tilemap/map_importer.h"
#include "platform/tilemap/tiled_format.h"
#include "platform/tilemap/tiled_map.h"

namespace sb {

namespace fs = std::filesystem;

namespace {
constexpr const char* kMapObject = "Map";
constexpr const char* kMapExtension = ".tmj";

// Only root objects are searched, and the first match wins. The returned reference survives growth
// of the vector, since the vector holds pointers to the objects.
GameObject& MapObjectOf(Engine& engine, std::vector<std::unique_ptr<GameObject>>& roots) {
  auto found = std::find_if(roots.begin(), roots.end(), [](const auto& r) { return r->name() == kMapObject; });
  if (found != roots.end()) return **found;
  roots.push_back(engine.world().NewDetached(kMapObject));
  return *roots.back();
}

// Walks the tree depth first, parents before children. The break keeps an object with two such
// components from being counted as two spawners.
void FindWithComponent(GameObject& object, const std::string& type, std::vector<GameObject*>& found) {
  for (const auto& c : object.Components())
    if (c->TypeName() == type) {
      found.push_back(&object);
      break;
    }
  for (const auto& child : object.Children()) FindWithComponent(*child, type, found);
}

// The map's local origin is its top-left corner with y pointing up, so points inside have y at or
// below 0. A map of 320 by 160 pixels at scale 0.01 spans 3.2 by 1.6 units: (1, -1) is inside, (1,
// 0.5) is not. The edges count as inside, and a map object without a TiledMap has no size to test
// against, so any point passes.
bool InsideMap(const GameObject& map, Vec2 point) {
  const TiledMap* tiled = map.GetComponent<TiledMap>();
  if (!tiled) return true;
  const Vec2 local = map.InverseTransformPoint(point);
  const float width = static_cast<float>(tiled->widthInPixels) * tiled->exportScale;
  const float height = static_cast<float>(tiled->heightInPixels) * tiled->exportScale;
  return local.x >= 0 && local.x <= width && local.y <= 0 && local.y >= -height;
}

void CheckPlayerSpawner(const LevelScenes& levels, const std::vector<std::unique_ptr<GameObject>>& roots,
                        const GameObject& map, const fs::path& mapFile) {
  if (levels.playerSpawner.empty()) return;
  const std::string& type = levels.playerSpawner;
  std::vector<GameObject*> spawners;
  // All roots are searched, not just the map, so a spawner placed in the template counts towards
  // the one allowed.
  for (const auto& root : roots) FindWithComponent(*root, type, spawners);
  const std::string file = mapFile.string();
  if (spawners.empty()) throw DataError(file, "", "the level has no player spawner (an object with a " + type + ")");
  if (spawners.size() > 1)
    throw DataError(file, "", "the level has " + std::to_string(spawners.size()) + " player spawners (" + type +
                                  "), at " + spawners[0]->Path() + " and " + spawners[1]->Path() + "; it takes one");
  const Vec3 at = spawners[0]->Position();
  if (!InsideMap(map, {at.x, at.y}))
    throw DataError(file, spawners[0]->Path(),
                    "the player spawner at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                        ") is outside the map");
}
}  // namespace

std::vector<std::unique_ptr<GameObject>> LoadLevelScene(Engine& engine, const LevelScenes& levels,
                                                        const fs::path& mapFile) {
  auto roots = LoadJsonScene(engine.world(), engine.resources().AssetsRoot() / levels.templateScene);
  GameObject& map = MapObjectOf(engine, roots);
  ImportMap(engine, mapFile, map);
  // The check has to follow the import, because spawners that come from the map do not exist
  // before it.
  CheckPlayerSpawner(levels, roots, map, mapFile);
  return roots;
}

std::vector<fs::path> SceneSourceFiles(Engine& engine, const LevelScenes& levels, const SceneEntry& scene) {
  const fs::path assets = engine.resources().AssetsRoot();
  std::vector<fs::path> files{assets / scene.file};
  if (scene.file.extension() != kMapExtension) return files;
  files.push_back(assets / levels.templateScene);
  for (const tiled::Tileset& tileset : tiled::ReadMap(assets / scene.file).tilesets)
    if (!tileset.file.empty()) files.push_back(tileset.file);
  return files;
}

void AddLevelScenes(Engine& engine, const LevelScenes& levels) {
  // The loader takes its own copy of levels, because it is called long after the caller's
  // reference may have ended.
  engine.scenes().SetLoader(kMapExtension, [levels](Engine& e, const SceneEntry& entry) {
    return LoadLevelScene(e, levels, e.resources().AssetsRoot() / entry.file);
  });
  const fs::path assets = engine.resources().AssetsRoot();
  const fs::path folder = assets / levels.folder;
  // Without a levels folder no scene is added, but the loader stays registered.
  if (!fs::is_directory(folder)) return;
  std::vector<fs::path> maps;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == kMapExtension) maps.push_back(entry.path());
  // Directory iteration has no defined order; sorting gives the scenes the same order on every
  // machine.
  std::sort(maps.begin(), maps.end());
  for (const fs::path& map : maps) {
    const std::string name = map.stem().string();
    // For "levels/Level_1.tmj" under the assets folder, the name is "Level_1" and the file is
    // "levels/Level_1.tmj".
    const fs::path file = map.lexically_relative(assets);
    // Scene names ignore letter case: a second "level_1" would never be loaded.
    if (engine.scenes().IsInBuild(name))
      throw DataError(file.generic_string(), "",
                      "the scene \"" + name + "\" is already in the build (names ignore letter case)");
    engine.scenes().AddScene(SceneEntry{name, file});
  }
}

}  // namespace sb
