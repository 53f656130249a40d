#include "platform/render/quad_batch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/dimmed_frame.h"
#include "platform/render/render_target.h"
#include "platform/render/texture.h"

namespace sb {

// A quad that is an upright rectangle on the target showing a rectangle of the texture,
// perhaps mirrored, perhaps turned by a quarter (`turned`: the texture's y runs along x), in
// one colour.
struct UprightRect {
  float x0, y0, x1, y1;  // target pixels, x0 < x1, y0 < y1
  float u0, v0, u1, v1;  // the texture coordinate along x and along y at the low and high edges; u0 > u1 mirrors across x
  bool turned = false;
  bool FlipX() const { return u0 > u1; }
  bool FlipY() const { return v0 > v1; }
};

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

// Float noise of a transform through its parents is far below what a pixel shows.
constexpr float kSamePixel = 1.f / 64;
constexpr float kSameUv = 1.f / 65536;

// `textured` false: a plain quad, whose uv mean nothing.
std::optional<UprightRect> AsUprightRect(const std::array<QuadCorner, 4>& c, bool textured) {
  const QuadCorner &a = c[0], &b = c[2];  // opposite corners
  if (std::fabs(a.pixel.x - b.pixel.x) < 1 || std::fabs(a.pixel.y - b.pixel.y) < 1) return std::nullopt;
  if (textured && (a.uv.x == b.uv.x || a.uv.y == b.uv.y)) return std::nullopt;
  for (const QuadCorner& k : c)
    if (!(k.color == a.color)) return std::nullopt;
  auto near = [](float p, float q, float tolerance) { return std::fabs(p - q) <= tolerance; };
  // Turned, a corner's uv.x follows the corner in line with it along y, its uv.y the one along x.
  auto joins = [&](const QuadCorner& k, const QuadCorner& xFrom, const QuadCorner& yFrom, bool turned) {
    const QuadCorner& uFrom = turned ? yFrom : xFrom;
    const QuadCorner& vFrom = turned ? xFrom : yFrom;
    return near(k.pixel.x, xFrom.pixel.x, kSamePixel) && near(k.pixel.y, yFrom.pixel.y, kSamePixel) &&
           (!textured || (near(k.uv.x, uFrom.uv.x, kSameUv) && near(k.uv.y, vFrom.uv.y, kSameUv)));
  };
  auto fits = [&](bool turned) {
    return (joins(c[1], b, a, turned) && joins(c[3], a, b, turned)) ||
           (joins(c[1], a, b, turned) && joins(c[3], b, a, turned));
  };
  const bool turned = textured && !fits(false);
  if (turned && !fits(true)) return std::nullopt;
  const QuadCorner& left = a.pixel.x < b.pixel.x ? a : b;
  const QuadCorner& right = &left == &a ? b : a;
  const QuadCorner& top = a.pixel.y < b.pixel.y ? a : b;
  const QuadCorner& bottom = &top == &a ? b : a;
  if (turned)
    return UprightRect{left.pixel.x, top.pixel.y, right.pixel.x, bottom.pixel.y,
                       left.uv.y,    top.uv.x,    right.uv.y,    bottom.uv.x, true};
  return UprightRect{left.pixel.x, top.pixel.y, right.pixel.x, bottom.pixel.y,
                     left.uv.x,    top.uv.y,    right.uv.x,    bottom.uv.y};
}

// The run of whole target pixels an edge pair covers, and the first copy pixel it shows: the
// one under the first target pixel's centre.
struct Run {
  int target, source, length;
};

Run PixelRun(float lo, float hi, float uvLo, float uvHi, int copySize) {
  const int from = static_cast<int>(std::lround(lo)), to = static_cast<int>(std::lround(hi));
  const float uv = uvLo + (static_cast<float>(from) + 0.5f - lo) / (hi - lo) * (uvHi - uvLo);
  const int source = std::clamp(static_cast<int>(std::floor(uv * static_cast<float>(copySize))), 0, copySize - 1);
  return {from, source, std::min(to - from, copySize - source)};
}

// The texture pixels from one edge's uv to the other's, whichever way round.
std::pair<int, int> SourceSpan(float uvA, float uvB, int size) {
  const int lo = std::clamp(static_cast<int>(std::lround(std::min(uvA, uvB) * static_cast<float>(size))), 0, size);
  const int hi = std::clamp(static_cast<int>(std::lround(std::max(uvA, uvB) * static_cast<float>(size))), 0, size);
  return {lo, hi - lo};
}

PieceLook LookOf(const Color& c) {
  return static_cast<PieceLook>(ColorByte(c.a)) << 24 | static_cast<PieceLook>(ColorByte(c.r)) << 16 |
         static_cast<PieceLook>(ColorByte(c.g)) << 8 | ColorByte(c.b);
}

void SetLook(SDL_Texture* texture, const Color& c, bool opaque) {
  const unsigned char alpha = ColorByte(c.a);
  SDL_SetTextureColorMod(texture, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b));
  SDL_SetTextureAlphaMod(texture, alpha);
  SDL_SetTextureBlendMode(texture, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// One white pixel, so that plain quads that are not upright rectangles are drawn as textured
// triangles: SDL's software renderer fills a blended plain triangle through a scratch surface
// of its own, made and freed for every triangle.
SDL_Texture* MakeWhitePixel(SDL_Renderer* renderer) {
  SDL_Texture* white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  const uint32_t pixel = 0xFFFFFFFF;
  if (white && SDL_UpdateTexture(white, nullptr, &pixel, 4) != 0) {
    SDL_DestroyTexture(white);
    return nullptr;
  }
  if (white) SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
  return white;
}
}  // namespace

QuadBatch::QuadBatch(SDL_Renderer* renderer)
    : m_renderer(renderer),
      m_white(DrawsInSoftware(renderer) ? MakeWhitePixel(renderer) : nullptr),
      m_dimmed(DrawsInSoftware(renderer) ? std::make_unique<DimmedFrame>(renderer) : nullptr) {
  constexpr size_t kQuads = 1024;
  m_xy.reserve(kQuads * 8);
  m_uv.reserve(kQuads * 8);
  m_rgba.reserve(kQuads * 16);
  m_indices.reserve(kQuads * 6);
}

QuadBatch::~QuadBatch() {
  if (m_white) SDL_DestroyTexture(m_white);
}

void QuadBatch::AddGeometry(SDL_Texture* texture, const std::array<QuadCorner, 4>& corners) {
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

void QuadBatch::BeginFrame(const Color& clear) {
  ++m_frame;
  m_clear = clear;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(m_renderer, &width, &height);
  if (!m_dimmed || !m_dimmed->Begin(clear, width, height)) Clear();
}

void QuadBatch::Clear() {
  SDL_SetRenderDrawColor(m_renderer, ColorByte(m_clear.r), ColorByte(m_clear.g), ColorByte(m_clear.b), 255);
  SDL_RenderClear(m_renderer);
}

void QuadBatch::EndFrame() {
  Flush();
  if (!m_dimmed || !m_dimmed->End()) return;
  Clear();
  for (const DimmedFrame::Quad& quad : m_dimmed->HeldQuads()) Draw(quad.texture, quad.corners, quad.repeated);
  Flush();
}

void QuadBatch::Add(const Texture* texture, const std::array<QuadCorner, 4>& corners, bool repeated) {
  if (m_dimmed) switch (m_dimmed->Hold(texture, corners, repeated)) {
      case DimmedFrame::Held::kSame:
      case DimmedFrame::Held::kPicture:
        return;
      case DimmedFrame::Held::kDiffers:
        Clear();
        for (const DimmedFrame::Quad& quad : m_dimmed->HeldQuads()) Draw(quad.texture, quad.corners, quad.repeated);
        break;
      case DimmedFrame::Held::kNo:
        break;
    }
  Draw(texture, corners, repeated);
  if (m_dimmed) m_dimmed->Drawn(texture, corners, repeated);
}

void QuadBatch::Draw(const Texture* texture, const std::array<QuadCorner, 4>& corners, bool repeated) {
  if (!texture) return AddPlain(corners);
  if (texture->KeepsPixels())
    if (const std::optional<UprightRect> r = AsUprightRect(corners, true))
      if (texture->Opaque() ? CopyWhole(*texture, *r, corners[0].color)
                            : CopyPiece(*texture, *r, corners[0].color, repeated))
        return;
  AddGeometry(texture->Sdl(), corners);
}

// In software an upright rectangle is a fill, without blending when it hides what is under it;
// any other quad is a triangle pair on the white pixel.
void QuadBatch::AddPlain(const std::array<QuadCorner, 4>& corners) {
  if (!m_white) return AddGeometry(nullptr, corners);
  if (const std::optional<UprightRect> r = AsUprightRect(corners, false)) return FillUpright(*r, corners[0].color);
  std::array<QuadCorner, 4> onWhite = corners;
  for (QuadCorner& c : onWhite) c.uv = {0.5f, 0.5f};
  AddGeometry(m_white, onWhite);
}

// The rectangle cut from the corners as SDL's own fill of a float rectangle cuts it.
void QuadBatch::FillUpright(const UprightRect& r, const Color& color) {
  const unsigned char alpha = ColorByte(color.a);
  if (alpha == 0) return;
  Flush();
  const SDL_Rect target{static_cast<int>(r.x0), static_cast<int>(r.y0), static_cast<int>(r.x1 - r.x0),
                        static_cast<int>(r.y1 - r.y0)};
  SDL_SetRenderDrawBlendMode(m_renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(m_renderer, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), alpha);
  SDL_RenderFillRect(m_renderer, &target);
}

// One plain copy of the visible part of the whole picture scaled once.
bool QuadBatch::CopyWhole(const Texture& texture, const UprightRect& r, const Color& color) {
  if (r.FlipX() || r.FlipY() || r.turned) return false;
  const ScaledCopy copy = texture.ScaledTo((r.x1 - r.x0) / (r.u1 - r.u0), (r.y1 - r.y0) / (r.v1 - r.v0));
  if (!copy.texture) return false;
  CopyPart(copy.texture, copy.width, copy.height, r, color, true);
  return true;
}

// The pixels of a copy of the whole picture that the quad shows.
void QuadBatch::CopyPart(SDL_Texture* copy, int width, int height, const UprightRect& r, const Color& color,
                         bool opaque) {
  Flush();
  const Run x = PixelRun(r.x0, r.x1, r.u0, r.u1, width);
  const Run y = PixelRun(r.y0, r.y1, r.v0, r.v1, height);
  if (x.length <= 0 || y.length <= 0) return;
  SetLook(copy, color, opaque);
  const SDL_Rect source{x.source, y.source, x.length, y.length}, target{x.target, y.target, x.length, y.length};
  SDL_RenderCopy(m_renderer, copy, &source, &target);
}

// The piece scaled to its drawn size and tinted, copied pixel for pixel. The target rectangle
// is cut from the corners as SDL's own copy of a float rectangle cuts it. A part of a repeated
// picture comes from one piece of the whole picture at its scale, so that a scrolling one
// (cut at a new place every frame) makes no new pieces.
bool QuadBatch::CopyPiece(const Texture& texture, const UprightRect& r, const Color& color, bool repeated) {
  // The texture's own x and y spans: turned, x shows the texture's y.
  const auto [sx, sw] = r.turned ? SourceSpan(r.v0, r.v1, texture.Width()) : SourceSpan(r.u0, r.u1, texture.Width());
  const auto [sy, sh] = r.turned ? SourceSpan(r.u0, r.u1, texture.Height()) : SourceSpan(r.v0, r.v1, texture.Height());
  const SDL_Rect target{static_cast<int>(r.x0), static_cast<int>(r.y0), static_cast<int>(r.x1 - r.x0),
                        static_cast<int>(r.y1 - r.y0)};
  if (sw <= 0 || sh <= 0 || target.w <= 0 || target.h <= 0) return false;
  const bool flips = r.FlipX() || r.FlipY();
  const bool part = repeated && !flips && !r.turned && (sw < texture.Width() || sh < texture.Height());
  const PieceLook look = LookOf(color);
  const PieceKey key =
      part ? PieceKey{0, 0, texture.Width(), texture.Height(), static_cast<int>(std::lround((r.x1 - r.x0) / (r.u1 - r.u0))),
                      static_cast<int>(std::lround((r.y1 - r.y0) / (r.v1 - r.v0))), false, false, look}
           : PieceKey{sx, sy, sw, sh, target.w, target.h, r.FlipX(), r.FlipY(), look, r.turned};
  const PieceCopy piece = texture.Piece(key, m_frame);
  if (!piece.texture) return false;
  if (part) {
    CopyPart(piece.texture, piece.width, piece.height, r, Color::White(), false);
    return true;
  }
  Flush();
  SetLook(piece.texture, Color::White(), false);
  SDL_RenderCopy(m_renderer, piece.texture, nullptr, &target);
  return true;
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
