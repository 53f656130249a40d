/*
 * Connects tile maps to the engine: adds the level rules as a system, registers the two map
 * components by name, loads .tmj scenes from the assets folder and adds the level scenes.
 */
#include "platform/tilemap/tilemap_support.h"

#include "platform/app/engine.h"
#include "platform/tilemap/level_scene.h"
#include "platform/tilemap/tiled_map.h"
#include "platform/tilemap/tilemap_renderer.h"

namespace sb {

void AddTilemapSupport(Engine& engine, const LaunchOptions&) {
  engine.AddSystem(std::make_unique<LevelSceneRules>());
  engine.registry().Register<TiledMap>("TiledMap");
  engine.registry().Register<TilemapRenderer>("TilemapRenderer");
  engine.scenes().SetLoader(".tmj", [](Engine& e, const SceneEntry& entry) {
    return LoadLevelScene(e, e.resources().AssetsRoot() / entry.file);
  });
  AddLevelScenes(engine);
}

}  // namespace sb
