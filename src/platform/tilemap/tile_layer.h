#pragma once
// A tile layer's pictures and solid ground: quads in chunks for the renderer, and the
// tiles' collision shapes joined into chain outlines.
#include <string>
#include <vector>

#include "platform/tilemap/import_context.h"
#include "platform/tilemap/map_colliders.h"
#include "platform/tilemap/tilemap_renderer.h"

namespace sb {

struct TileLayerParts {
  std::vector<TileChunk> chunks;
  std::vector<ChainShape> chains;
};

// Throws naming the layer when a cell holds a tile of no tileset.
TileLayerParts BuildTileLayer(const ImportContext& ctx, const tiled::Layer& layer, const std::string& place);

// The tileset a tile id (flip flags cleared) belongs to, or -1.
int TilesetIndexOf(const tiled::Map& map, uint32_t gid);

}  // namespace sb
