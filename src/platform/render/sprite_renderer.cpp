/*
 * Turns a sprite into textured world quads and works out the box they cover. Render cuts each axis
 * of the drawn area into spans with SplitAxis, then draws one quad for each pair of spans; a
 * simple sprite takes the same path with one repeat. LocalBounds applies the same area, pivot and
 * flip rules as Render, so a change to one must be matched in the other.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/draw_context.h"
#include "platform/render/local_to_world.h"
#include "platform/scene/game_object.h"

namespace sb {

namespace {
// Beyond this many repeats a tiled area is an authoring slip, not a background.
constexpr float kMaxRepeats = 256;
}  // namespace

// `repeats` copies of the sprite across the area, shifted by `offset` copies and wrapping.
void SpriteRenderer::SplitAxis(float repeats, float offset, std::vector<Span>& out) {
  out.clear();
  // Written as a negation so that NaN (a zero size over a zero sprite) also leaves no spans, and
  // nothing is drawn.
  if (!(repeats > 0)) return;
  // Past the limit the area stays fully covered, by 256 stretched copies.
  repeats = std::min(repeats, kMaxRepeats);
  // Also wraps negative offsets: -0.25 becomes 0.75.
  offset -= std::floor(offset);
  const float end = offset + repeats;
  // Cuts at whole numbers of t, where the picture starts again. With 2 repeats and offset 0.25, t
  // runs 0.25, 1, 2 up to 2.25: the area splits at 0.375 and 0.875, showing 0.25 to 1, 0 to 1 and
  // 0 to 0.25 of the sprite.
  for (float t = offset; t < end;) {
    float cell = std::floor(t);
    float next = std::min(cell + 1, end);
    out.push_back({(t - offset) / repeats, (next - offset) / repeats, t - cell, next - cell});
    t = next;
  }
}

Bounds SpriteRenderer::LocalBounds() const {
  if (!sprite) return {};
  Vec2 area = drawMode == SpriteDrawMode::Tiled ? size : sprite->Size();
  Vec2 center{(0.5f - sprite->pivot.x) * area.x, (0.5f - sprite->pivot.y) * area.y};
  if (flipX) center.x = -center.x;
  if (flipY) center.y = -center.y;
  return {center, area * 0.5f};
}

Bounds SpriteRenderer::WorldBounds() const {
  Bounds local = LocalBounds();
  LocalToWorld frame(gameObject());
  Vec2 lo = local.Min(), hi = local.Max();
  // Rotation can make any corner the outermost, so all four are transformed.
  Vec2 corners[4] = {frame(lo), frame({hi.x, lo.y}), frame(hi), frame({lo.x, hi.y})};
  Vec2 min = corners[0], max = corners[0];
  for (Vec2 c : corners) {
    min = {std::min(min.x, c.x), std::min(min.y, c.y)};
    max = {std::max(max.x, c.x), std::max(max.y, c.y)};
  }
  return {(min + max) * 0.5f, (max - min) * 0.5f};
}

void SpriteRenderer::Render(DrawContext& context) {
  if (!sprite || !sprite->texture || color.a <= 0) return;
  const Vec2 spriteSize = sprite->Size();
  const bool tiled = drawMode == SpriteDrawMode::Tiled;
  const Vec2 area = tiled ? size : spriteSize;
  SplitAxis(tiled ? area.x / spriteSize.x : 1, textureOffset.x, m_spansX);
  SplitAxis(tiled ? area.y / spriteSize.y : 1, textureOffset.y, m_spansY);

  const Texture& texture = *sprite->texture;
  const PixelRect& r = sprite->rect;
  auto texCoord = [&](float u, float v) {
    // v counts up from the sprite's bottom while texture rows count down, hence 1 - v.
    return Vec2{(r.x + u * r.w) / texture.Width(), (r.y + (1 - v) * r.h) / texture.Height()};
  };
  const Vec2 min{-sprite->pivot.x * area.x, -sprite->pivot.y * area.y};
  // Mirrors positions about the pivot and leaves the texture coordinates alone, so a scrolling
  // offset is mirrored too.
  const Vec2 flip{flipX ? -1.f : 1.f, flipY ? -1.f : 1.f};
  LocalToWorld frame(gameObject());
  auto world = [&](float fx, float fy) {
    return frame({(min.x + fx * area.x) * flip.x, (min.y + fy * area.y) * flip.y});
  };
  const std::array<Color, 4> colors{color, color, color, color};
  for (const Span& sx : m_spansX)
    for (const Span& sy : m_spansY)
      context.DrawWorldQuad(&texture,
                            {world(sx.from, sy.from), world(sx.to, sy.from), world(sx.to, sy.to), world(sx.from, sy.to)},
                            {texCoord(sx.uvFrom, sy.uvFrom), texCoord(sx.uvTo, sy.uvFrom), texCoord(sx.uvTo, sy.uvTo),
                             texCoord(sx.uvFrom, sy.uvTo)},
                            colors, tiled);
}

}  // namespace sb
