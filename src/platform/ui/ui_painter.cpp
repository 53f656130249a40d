#include "platform/ui/ui_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/quad_batch.h"
#include "platform/render/sprite.h"
#include "platform/ui/text.h"

namespace sb {

namespace {
// Glyphs taller than this are drawn at this size; lines wrap at most this wide.
constexpr double kMaxTextPixels = 1024;
constexpr double kMaxWrapPixels = 16384;
}  // namespace

UiPainter::UiPainter(QuadBatch& batch, SDL_Renderer* renderer, const std::filesystem::path& assetsRoot, Log& log)
    : m_batch(batch), m_texts(renderer, assetsRoot, log) {}

void UiPainter::Quad(const Bounds& screenRect, const Texture* texture, Vec2 uvMin, Vec2 uvMax, Color color) {
  QuadBetween(screenRect.Min(), screenRect.Max(), texture, uvMin, uvMax, color);
}

// uvMin is the texture's top-left of the piece, drawn at the screen's top-left (min x, max y).
void UiPainter::QuadBetween(Vec2 min, Vec2 max, const Texture* texture, Vec2 uvMin, Vec2 uvMax, Color color) {
  const std::array<QuadCorner, 4> corners{QuadCorner{ToTarget({min.x, max.y}), uvMin, color},
                                          QuadCorner{ToTarget({max.x, max.y}), {uvMax.x, uvMin.y}, color},
                                          QuadCorner{ToTarget({max.x, min.y}), uvMax, color},
                                          QuadCorner{ToTarget({min.x, min.y}), {uvMin.x, uvMax.y}, color}};
  m_batch.Add(texture, corners);
}

void UiPainter::FillRect(const Bounds& canvasRect, const Sprite* sprite, Color color) {
  const Bounds screen = m_scaler.CanvasToScreen(canvasRect);
  if (!sprite || !sprite->texture) {
    Quad(screen, nullptr, {}, {}, color);
    return;
  }
  const float w = static_cast<float>(sprite->texture->Width()), h = static_cast<float>(sprite->texture->Height());
  const PixelRect& r = sprite->rect;
  Quad(screen, sprite->texture.get(), {r.x / w, r.y / h}, {(r.x + r.w) / w, (r.y + r.h) / h}, color);
}

namespace {
// Where the pieces of a sliced image meet along one axis, from the low end: the two borders,
// shrunk together when the rect is too small for both. On whole pixels, so that the pieces
// share their edges exactly and no seam shows between them at any scale.
std::array<float, 4> SliceEdges(float low, float high, float lowBorder, float highBorder) {
  const float shrink = std::min(1.f, (high - low) / std::max(lowBorder + highBorder, 1e-6f));
  return {std::round(low), std::round(low + lowBorder * shrink), std::round(high - highBorder * shrink),
          std::round(high)};
}
}  // namespace

void UiPainter::FillSliced(const Bounds& canvasRect, const Sprite& sprite, Color color) {
  if (!sprite.texture) return FillRect(canvasRect, nullptr, color);
  const float scale = m_scaler.Scale();
  const Bounds screen = m_scaler.CanvasToScreen(canvasRect);
  const SpriteBorder& b = sprite.border;
  const PixelRect& r = sprite.rect;
  const float w = static_cast<float>(sprite.texture->Width()), h = static_cast<float>(sprite.texture->Height());
  // Screen x from left to right, screen y from top to bottom; texture u and v likewise.
  const auto xs = SliceEdges(screen.Min().x, screen.Max().x, b.left * scale, b.right * scale);
  const auto ys = SliceEdges(-screen.Max().y, -screen.Min().y, b.top * scale, b.bottom * scale);
  const std::array<float, 4> us{r.x / w, (r.x + b.left) / w, (r.x + r.w - b.right) / w, (r.x + r.w) / w};
  const std::array<float, 4> vs{r.y / h, (r.y + b.top) / h, (r.y + r.h - b.bottom) / h, (r.y + r.h) / h};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      QuadBetween({xs[col], -ys[row + 1]}, {xs[col + 1], -ys[row]}, sprite.texture.get(), {us[col], vs[row]},
                  {us[col + 1], vs[row + 1]}, color);
}

// Lines are stacked from the middle of the rect, each aligned on its own; whole pixels keep
// the glyphs sharp.
void UiPainter::DrawText(const Bounds& canvasRect, const TextStyle& style, const std::string& text,
                         TextLayoutSlot& slot) {
  // In doubles and clamped before they become ints: authored sizes can be anything.
  const double size = std::round(static_cast<double>(style.fontSize) * m_scaler.Scale());
  if (text.empty() || !(size >= 1)) return;
  const int pixelSize = static_cast<int>(std::min(size, kMaxTextPixels));
  const Bounds screen = m_scaler.CanvasToScreen(canvasRect);
  const double wrap = std::floor(static_cast<double>(screen.extents.x) * 2);
  const int wrapWidth = wrap >= 0 ? static_cast<int>(std::min(wrap, kMaxWrapPixels)) : 0;
  const TextLayout* layout = m_texts.Layout(slot, style.font, pixelSize, text, wrapWidth);
  if (!layout) return;
  float top = std::round(screen.center.y + layout->lineHeight * layout->lines.size() * 0.5f);
  for (const TextLine& line : layout->lines) {
    if (line.texture) {
      const float w = static_cast<float>(line.width), h = static_cast<float>(line.texture->Height());
      float left = screen.Min().x;
      if (style.alignment == TextAlignment::Center) left = screen.center.x - w * 0.5f;
      if (style.alignment == TextAlignment::Right) left = screen.Max().x - w;
      left = std::round(left);
      Quad({{left + w * 0.5f, top - h * 0.5f}, {w * 0.5f, h * 0.5f}}, line.texture.get(), {0, 0}, {1, 1}, style.color);
    }
    top -= static_cast<float>(layout->lineHeight);
  }
}

}  // namespace sb
