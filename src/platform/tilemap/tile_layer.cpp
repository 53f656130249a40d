/*
 * Builds the drawable chunks and the collision chains of one tile layer. BuildTileLayer walks the
 * cells row by row, makes a textured quad for each filled one and adds it to the chunk for its
 * area and tileset, while the tile's collision shapes are gathered alongside. Closed shapes are
 * merged into outlines only after the last cell, because neighbours must be present for their
 * shared edges to cancel. Quads and shapes go through the same flips in opposite directions, so
 * picture and collision stay matched.
 */
#include "platform/tilemap/tile_layer.h"

#include <algorithm>
#include <map>

#include "platform/tilemap/outline.h"
#include "platform/tilemap/tile_data.h"

namespace sb {

namespace {
constexpr int kChunkCells = 16;

// A cell's corner as a fraction of the tile, y down, through the tile's flips. Tiled swaps
// x and y first, then mirrors horizontally, then vertically; texture points are found by
// undoing that, in the opposite order.
tiled::Point ShownToTexture(tiled::Point f, const tiled::TileId& id) {
  if (id.flipVertical) f.y = 1 - f.y;
  if (id.flipHorizontal) f.x = 1 - f.x;
  if (id.flipDiagonal) std::swap(f.x, f.y);
  return f;
}

// The exact inverse of ShownToTexture, so the two must change together. With the diagonal and
// horizontal flips, (1, 0) goes to (0, 1) and then (1, 1); ShownToTexture takes (1, 1) back to (1,
// 0).
tiled::Point TextureToShown(tiled::Point f, const tiled::TileId& id) {
  if (id.flipDiagonal) std::swap(f.x, f.y);
  if (id.flipHorizontal) f.x = 1 - f.x;
  if (id.flipVertical) f.y = 1 - f.y;
  return f;
}

// Lives only while its cell is handled; the tileset is borrowed from the map.
struct Cell {
  const tiled::Tileset& tileset;
  int localId;
  tiled::TileId id;
  tiled::Point corner;  // top-left of the tile's picture, map pixels
};

// The corners stay where they are and the flips only change which texture point each one shows.
// With margin 1, spacing 2, 16-pixel tiles and 8 columns, local id 10 is column 2, row 1, so its
// picture starts at (37, 19). The column count must not be zero.
TileQuad MakeQuad(const ImportContext& ctx, const Cell& cell) {
  const tiled::Tileset& t = cell.tileset;
  const double u0 = t.margin + (cell.localId % t.columns) * (t.tileWidth + t.spacing);
  const double v0 = t.margin + (cell.localId / t.columns) * (t.tileHeight + t.spacing);
  const tiled::Point shown[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  TileQuad quad;
  for (size_t i = 0; i < 4; ++i) {
    quad.corners[i] = ctx.ToUnits({cell.corner.x + shown[i].x * t.tileWidth, cell.corner.y + shown[i].y * t.tileHeight});
    const tiled::Point f = ShownToTexture(shown[i], cell.id);
    quad.uv[i] = {static_cast<float>((u0 + f.x * t.tileWidth) / t.imageWidth),
                  static_cast<float>((v0 + f.y * t.tileHeight) / t.imageHeight)};
  }
  return quad;
}

// Closed tile shapes by their friction: only tiles of one material join into an outline.
using ClosedShapes = std::map<std::optional<float>, std::vector<std::vector<tiled::Point>>>;

// The tile's collision shapes where the cell shows them, map pixels with y up.
void AddCellShapes(const Cell& cell, ClosedShapes& closed, std::vector<ChainShape>& open, float scale) {
  auto found = cell.tileset.shapes.find(cell.localId);
  if (found == cell.tileset.shapes.end()) return;
  const double w = cell.tileset.tileWidth, h = cell.tileset.tileHeight;
  for (const tiled::TileShape& shape : found->second) {
    std::vector<tiled::Point> points;
    for (tiled::Point p : shape.points) {
      // Flips work on fractions of the tile: in a 16-pixel tile flipped horizontally with its
      // corner at (32, 48), the point (16, 0) becomes (0, 0) and lands at (32, -48).
      const tiled::Point f = TextureToShown({p.x / w, p.y / h}, cell.id);
      points.push_back({cell.corner.x + f.x * w, -(cell.corner.y + f.y * h)});
    }
    if (shape.closed) closed[shape.friction].push_back(std::move(points));
    else open.push_back({PixelsToUnits(points, scale), false, shape.friction});
  }
}

// The first quad starts the box from its own corner; otherwise the default bounds would be
// included. Bounds are kept as centre and half size, hence the conversion at the end.
void GrowBounds(Bounds& bounds, const TileQuad& quad, bool first) {
  Vec2 lo = first ? quad.corners[0] : bounds.Min(), hi = first ? quad.corners[0] : bounds.Max();
  for (Vec2 c : quad.corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}
}  // namespace

// Searches from the back, so tilesets must be sorted by rising firstGid. With first ids 1 and 101
// and 50 tiles in the first set, 120 gives index 1, while 60 falls in the gap and gives -1.
int TilesetIndexOf(const tiled::Map& map, uint32_t gid) {
  for (int i = static_cast<int>(map.tilesets.size()) - 1; i >= 0; --i) {
    const tiled::Tileset& t = map.tilesets[static_cast<size_t>(i)];
    if (gid >= t.firstGid) return gid - t.firstGid < static_cast<uint32_t>(t.tileCount) ? i : -1;
  }
  return -1;
}

TileLayerParts BuildTileLayer(const ImportContext& ctx, const tiled::Layer& layer, const std::string& place) {
  std::map<std::pair<int, int>, TileChunk> chunks;  // by (chunk, tileset), in drawing order
  ClosedShapes closed;
  TileLayerParts parts;
  // Rounded up so that a partial chunk counts: 35 cells make 3 columns. Too few would give
  // different areas the same key.
  const int chunkColumns = (layer.width + kChunkCells - 1) / kChunkCells;
  for (int row = 0; row < layer.height; ++row)
    for (int col = 0; col < layer.width; ++col) {
      const tiled::TileId id = tiled::SplitTileId(layer.gids[static_cast<size_t>(row * layer.width + col)]);
      if (id.gid == 0) continue;
      const int index = TilesetIndexOf(ctx.map, id.gid);
      if (index < 0)
        ctx.Fail(place, "the tile " + std::to_string(id.gid) + " at column " + std::to_string(col) + ", row " +
                            std::to_string(row) + " belongs to no tileset");
      const tiled::Tileset& tileset = ctx.map.tilesets[static_cast<size_t>(index)];
      // Tiles stand on the bottom edge of their cell and grow upwards: a 32-pixel tile in row 3 of
      // a 16-pixel grid starts at 64 - 32 = 32, the top of row 2.
      const tiled::Point corner{col * ctx.map.tileWidth + tileset.tileOffset.x,
                                (row + 1) * ctx.map.tileHeight - tileset.tileHeight + tileset.tileOffset.y};
      const Cell cell{tileset, static_cast<int>(id.gid - tileset.firstGid), id, corner};
      TileChunk& chunk = chunks[{(row / kChunkCells) * chunkColumns + col / kChunkCells, index}];
      // ctx.textures runs parallel to the map's tilesets, so one index serves both.
      chunk.texture = ctx.textures[static_cast<size_t>(index)];
      chunk.quads.push_back(MakeQuad(ctx, cell));
      GrowBounds(chunk.bounds, chunk.quads.back(), chunk.quads.size() == 1);
      AddCellShapes(cell, closed, parts.chains, ctx.scale);
    }
  for (auto& [key, chunk] : chunks) parts.chunks.push_back(std::move(chunk));
  // Merging is done in pixels and scaled afterwards, so the closeness at which points count as one
  // does not depend on the map's scale.
  for (const auto& [friction, shapes] : closed)
    for (const auto& loop : tiled::MergeOutlines(shapes))
      parts.chains.push_back({PixelsToUnits(loop, ctx.scale), true, friction});
  return parts;
}

}  // namespace sb
