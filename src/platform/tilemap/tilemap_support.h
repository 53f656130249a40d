#pragma once
// Levels from Tiled maps: registers TiledMap and TilemapRenderer, reads ".tmj" scene files
// as level scenes, and adds every map of assets/levels/ to the scenes (build.json does not
// list them). Needs the render and physics facilities: tile layers draw and collide.
namespace sb {

class Engine;
struct LaunchOptions;

void AddTilemapSupport(Engine& engine, const LaunchOptions& options);

}  // namespace sb
