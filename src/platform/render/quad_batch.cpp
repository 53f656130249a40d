#include "platform/render/quad_batch.h"

#include <SDL.h>

namespace sb {

namespace {
unsigned char ColorByte(float v) { return static_cast<unsigned char>(Clamp01(v) * 255.f + 0.5f); }

// SDL's software renderer draws an axis-aligned quad as a rectangle copy, which maps a texture
// turned by a quarter wrongly. Such quads get a hair's offset that keeps them on its triangle path.
bool TextureTurnedOnAxisAlignedQuad(const std::array<QuadCorner, 4>& corners) {
  const Vec2 edge = corners[1].pixel - corners[0].pixel;
  const Vec2 uvEdge = corners[1].uv - corners[0].uv;
  const bool axisAligned = edge.x == 0 || edge.y == 0;
  return axisAligned && (edge.x == 0) != (uvEdge.x == 0);
}
constexpr float kHairPixels = 1.f / 256;
}  // namespace

QuadBatch::QuadBatch(SDL_Renderer* renderer) : m_renderer(renderer) {
  constexpr size_t kQuads = 1024;
  m_xy.reserve(kQuads * 8);
  m_uv.reserve(kQuads * 8);
  m_rgba.reserve(kQuads * 16);
  m_indices.reserve(kQuads * 6);
}

void QuadBatch::Add(SDL_Texture* texture, const std::array<QuadCorner, 4>& corners) {
  if (texture != m_texture) {
    Flush();
    m_texture = texture;
  }
  const int base = static_cast<int>(m_xy.size() / 2);
  for (const QuadCorner& c : corners) {
    m_xy.insert(m_xy.end(), {c.pixel.x, c.pixel.y});
    m_uv.insert(m_uv.end(), {c.uv.x, c.uv.y});
    m_rgba.insert(m_rgba.end(), {ColorByte(c.color.r), ColorByte(c.color.g), ColorByte(c.color.b), ColorByte(c.color.a)});
  }
  if (TextureTurnedOnAxisAlignedQuad(corners)) m_xy.back() += kHairPixels;
  m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void QuadBatch::Flush() {
  if (!m_indices.empty()) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometryRaw(m_renderer, m_texture, m_xy.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(m_rgba.data()), 4, m_uv.data(), 2 * sizeof(float),
                          static_cast<int>(m_xy.size() / 2), m_indices.data(), static_cast<int>(m_indices.size()),
                          sizeof(int));
  }
  m_xy.clear();
  m_uv.clear();
  m_rgba.clear();
  m_indices.clear();
  m_texture = nullptr;
}

}  // namespace sb
