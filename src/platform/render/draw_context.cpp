/*
 * Turns a quad's separate corner arrays into QuadCorner records for the batch. World quads are
 * first mapped to target pixels through the view and then take the same path as pixel quads, so
 * corner order, texture coordinates and colours pass through unchanged.
 */
#include "platform/render/draw_context.h"

#include "platform/render/texture.h"

namespace sb {

void DrawContext::DrawWorldQuad(const Texture* texture, const std::array<Vec2, 4>& world,
                                const std::array<Vec2, 4>& uv, const std::array<Color, 4>& colors, bool repeated) {
  std::array<Vec2, 4> pixels;
  for (size_t i = 0; i < 4; ++i) pixels[i] = m_view.WorldToTarget(world[i]);
  DrawTargetQuad(texture, pixels, uv, colors, repeated);
}

void DrawContext::DrawTargetQuad(const Texture* texture, const std::array<Vec2, 4>& pixels,
                                 const std::array<Vec2, 4>& uv, const std::array<Color, 4>& colors, bool repeated) {
  std::array<QuadCorner, 4> corners;
  for (size_t i = 0; i < 4; ++i) corners[i] = {pixels[i], uv[i], colors[i]};
  m_batch.Add(texture, corners, repeated);
}

}  // namespace sb
