#include "platform/tilemap/level_scene.h"

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/scene/data_error.h"
#include "platform/scene/scene_manager.h"
#include "platform/tilemap/map_importer.h"

namespace sb {

namespace fs = std::filesystem;

namespace {
constexpr const char* kMapObject = "Map";

GameObject& MapObjectOf(Engine& engine, std::vector<std::unique_ptr<GameObject>>& roots) {
  auto found = std::find_if(roots.begin(), roots.end(), [](const auto& r) { return r->name() == kMapObject; });
  if (found != roots.end()) return **found;
  roots.push_back(engine.world().NewDetached(kMapObject));
  return *roots.back();
}
}  // namespace

std::vector<std::unique_ptr<GameObject>> LoadLevelScene(Engine& engine, const LevelScenes& levels,
                                                        const fs::path& mapFile) {
  auto roots = LoadJsonScene(engine.world(), engine.resources().AssetsRoot() / levels.templateScene);
  ImportMap(engine, mapFile, MapObjectOf(engine, roots));
  return roots;
}

void AddLevelScenes(Engine& engine, const LevelScenes& levels) {
  engine.scenes().SetLoader(".tmj", [levels](Engine& e, const SceneEntry& entry) {
    return LoadLevelScene(e, levels, e.resources().AssetsRoot() / entry.file);
  });
  const fs::path assets = engine.resources().AssetsRoot();
  const fs::path folder = assets / levels.folder;
  if (!fs::is_directory(folder)) return;
  std::vector<fs::path> maps;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".tmj") maps.push_back(entry.path());
  std::sort(maps.begin(), maps.end());
  for (const fs::path& map : maps) {
    const std::string name = map.stem().string();
    const fs::path file = map.lexically_relative(assets);
    // Scene names ignore letter case: a second "level_1" would never be loaded.
    if (engine.scenes().IsInBuild(name))
      throw DataError(file.generic_string(), "",
                      "the scene \"" + name + "\" is already in the build (names ignore letter case)");
    engine.scenes().AddScene(SceneEntry{name, file});
  }
}

}  // namespace sb
