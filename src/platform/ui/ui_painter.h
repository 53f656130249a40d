#pragma once
// Draws widgets in canvas units onto the render target, through the render system's quad
// batch: rects with or without a sprite, and texts.
#include <filesystem>
#include <string>

#include "platform/core/math.h"
#include "platform/core/bounds.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/text_cache.h"

namespace sb {

class Log;
class QuadBatch;
class Texture;
struct Sprite;
enum class TextAlignment;

struct TextStyle {
  const std::string& font;
  float fontSize;  // canvas units
  TextAlignment alignment;
  Color color;
};

class UiPainter {
 public:
  UiPainter(QuadBatch& batch, SDL_Renderer* renderer, const std::filesystem::path& assetsRoot, Log& log);

  // The screen this frame's widgets are drawn on.
  void Begin(const CanvasScaler& scaler) { m_scaler = scaler; }
  const CanvasScaler& Scaler() const { return m_scaler; }
  // `sprite` may be null for a plain rect of the colour.
  void FillRect(const Bounds& canvasRect, const Sprite* sprite, Color color);
  // Nine pieces: corners unstretched, edges stretched along, the middle both ways.
  void FillSliced(const Bounds& canvasRect, const Sprite& sprite, Color color);
  void DrawText(const Bounds& canvasRect, const TextStyle& style, const std::string& text, TextLayoutSlot& slot);

 private:
  // Screen pixels (origin bottom-left) to the target's (origin top-left).
  Vec2 ToTarget(Vec2 screen) const { return {screen.x, m_scaler.screenHeight - screen.y}; }
  void Quad(const Bounds& screenRect, const Texture* texture, Vec2 uvMin, Vec2 uvMax, Color color);
  void QuadBetween(Vec2 screenMin, Vec2 screenMax, const Texture* texture, Vec2 uvMin, Vec2 uvMax, Color color);

  QuadBatch& m_batch;
  TextCache m_texts;
  CanvasScaler m_scaler;
};

}  // namespace sb
