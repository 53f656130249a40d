#pragma once
// Draws one tile layer. Tiles come in chunks of one texture each, so that the quad batch
// sends a whole chunk in one call, and chunks outside the view are skipped.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/bounds.h"
#include "platform/render/renderer_2d.h"

namespace sb {

class Texture;

// Corners in the layer object's local units, in the order top-left, top-right,
// bottom-right, bottom-left of the cell; uv the texture point each corner shows.
struct TileQuad {
  std::array<Vec2, 4> corners;
  std::array<Vec2, 4> uv;
};

struct TileChunk {
  std::shared_ptr<const Texture> texture;
  Bounds bounds;  // local units, around every quad
  std::vector<TileQuad> quads;
};

class TilemapRenderer : public Renderer2D {
 public:
  Color color = Color::White();  // the layer's opacity and tint

  void SetChunks(std::vector<TileChunk> chunks) { m_chunks = std::move(chunks); }
  const std::vector<TileChunk>& Chunks() const { return m_chunks; }
  void Render(DrawContext& context) override;

 private:
  std::vector<TileChunk> m_chunks;
};

}  // namespace sb
