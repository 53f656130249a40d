/*
 * Adds the two tilemap components to the engine's registry, each under its own name, whatever the
 * launch options.
 */
#include "platform/tilemap/tilemap_support.h"

#include "platform/engine/engine.h"
#include "platform/tilemap/tiled_map.h"
#include "platform/tilemap/tilemap_renderer.h"

namespace sb {

void AddTilemapSupport(Engine& engine, const LaunchOptions&) {
  engine.registry().Register<TiledMap>("TiledMap");
  engine.registry().Register<TilemapRenderer>("TilemapRenderer");
}

}  // namespace sb
