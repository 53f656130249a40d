/*
 * Draws a polyline as one quad per segment, with width, colour and texture position taken from the
 * distance walked so far as a share of the total length. Render therefore measures the whole line
 * before it draws anything.
 */
#include "platform/render/line_renderer.h"

#include "platform/engine/engine.h"
#include "platform/render/draw_context.h"

namespace sb {

// A negative count empties the line; growing it adds value-initialised points at the end.
void LineRenderer::SetPositionCount(int count) { positions.resize(count < 0 ? 0 : static_cast<size_t>(count)); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= PositionCount()) {
    engine().log().Error("LineRenderer on " + gameObject().Path() + ": no point " + std::to_string(index) +
                         " of " + std::to_string(PositionCount()));
    return;
  }
  positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {};
  return positions[static_cast<size_t>(index)];
}

// The sprite's texture point at `along` the line and `across` it; across 0 is the picture's top
// edge, on the left of the line's direction.
Vec2 LineRenderer::TexCoord(float along, float across) const {
  // Maps into the sprite's rectangle, then to 0..1 of the whole texture: with x 64, width 32 and a
  // texture 256 wide, halfway along gives 80 / 256 = 0.3125.
  if (!sprite) return {};
  const PixelRect& r = sprite->rect;
  return {(r.x + along * r.w) / sprite->texture->Width(), (r.y + across * r.h) / sprite->texture->Height()};
}

void LineRenderer::Render(DrawContext& context) {
  const Texture* texture = sprite ? sprite->texture.get() : nullptr;
  float total = 0;
  for (size_t i = 1; i < positions.size(); ++i) total += Vec2::Distance(positions[i - 1], positions[i]);
  // Covers fewer than two points and points that all coincide, and keeps the divisions by total
  // below valid.
  if (total <= 0) return;
  float walked = 0;
  for (size_t i = 1; i < positions.size(); ++i) {
    Vec2 a = positions[i - 1], b = positions[i];
    float length = Vec2::Distance(a, b);
    // Repeated points have no direction, and dividing by their length would spoil the corners.
    if (length <= 0) continue;
    // For points at x 0, 1 and 4 the total is 4, so the first segment runs from 0 to 0.25 and the
    // second from 0.25 to 1.
    float t0 = walked / total, t1 = (walked + length) / total;
    walked += length;
    Vec2 dir = (b - a) / length;
    Vec2 normal{-dir.y, dir.x};
    Vec2 halfA = normal * (Lerp(startWidth, endWidth, t0) * 0.5f);
    Vec2 halfB = normal * (Lerp(startWidth, endWidth, t1) * 0.5f);
    Color ca = Color::Lerp(startColor, endColor, t0), cb = Color::Lerp(startColor, endColor, t1);
    context.DrawWorldQuad(texture, {a - halfA, b - halfB, b + halfB, a + halfA},
                          {TexCoord(t0, 1), TexCoord(t1, 1), TexCoord(t1, 0), TexCoord(t0, 0)}, {ca, cb, cb, ca});
  }
}

}  // namespace sb
