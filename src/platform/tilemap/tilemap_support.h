#pragma once
// Tiled maps: registers TiledMap and TilemapRenderer. Needs the render and physics
// facilities: tile layers draw and collide. The game's levels become scenes through
// AddLevelScenes (level_scene.h), with the places the game's setup names.
namespace sb {

class Engine;
struct LaunchOptions;

void AddTilemapSupport(Engine& engine, const LaunchOptions& options);

}  // namespace sb
