#include "platform/tilemap/tilemap_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/draw_context.h"
#include "platform/render/local_to_world.h"
#include "platform/scene/game_object.h"

namespace sb {

namespace {
bool Overlaps(const Bounds& local, const LocalToWorld& toWorld, const Bounds& view) {
  const Vec2 lo = local.Min(), hi = local.Max();
  const Vec2 corners[4] = {toWorld(lo), toWorld({hi.x, lo.y}), toWorld(hi), toWorld({lo.x, hi.y})};
  Vec2 min = corners[0], max = corners[0];
  for (Vec2 c : corners) {
    min = {std::min(min.x, c.x), std::min(min.y, c.y)};
    max = {std::max(max.x, c.x), std::max(max.y, c.y)};
  }
  const Vec2 viewMin = view.Min(), viewMax = view.Max();
  return min.x <= viewMax.x && max.x >= viewMin.x && min.y <= viewMax.y && max.y >= viewMin.y;
}

// Tiles meet on whole pixels: a corner shared by neighbours rounds to the same pixel in both,
// so no fractional edge leaves a gap for the background at any camera scale.
Vec2 SnappedPixel(const ViewTransform& view, Vec2 world) {
  const Vec2 p = view.WorldToTarget(world);
  return {std::round(p.x), std::round(p.y)};
}
}  // namespace

void TilemapRenderer::Render(DrawContext& context) {
  if (color.a <= 0) return;
  const LocalToWorld toWorld(gameObject());
  const Bounds view = context.View().WorldView();
  const std::array<Color, 4> colors{color, color, color, color};
  for (const TileChunk& chunk : m_chunks) {
    if (!Overlaps(chunk.bounds, toWorld, view)) continue;
    for (const TileQuad& q : chunk.quads) {
      std::array<Vec2, 4> pixels;
      for (size_t i = 0; i < 4; ++i) pixels[i] = SnappedPixel(context.View(), toWorld(q.corners[i]));
      context.DrawTargetQuad(chunk.texture.get(), pixels, q.uv, colors);
    }
  }
}

}  // namespace sb
