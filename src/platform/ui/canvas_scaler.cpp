/*
 * Converts points and rects between canvas units and screen pixels, all through the one factor
 * from Scale().
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>

namespace sb {

float CanvasScaler::Scale() const {
  // The smaller ratio wins so that both reference sides fit: 1920 × 1080 gives min(1.78, 0.5625) =
  // 0.5625.
  return std::min(static_cast<float>(screenWidth) / kReferenceWidth,
                  static_cast<float>(screenHeight) / kReferenceHeight);
}

Vec2 CanvasScaler::CanvasToScreen(Vec2 canvas) const {
  return Vec2{screenWidth * 0.5f, screenHeight * 0.5f} + canvas * Scale();
}

Vec2 CanvasScaler::ScreenToCanvas(Vec2 screen) const {
  return (screen - Vec2{screenWidth * 0.5f, screenHeight * 0.5f}) / Scale();
}

Bounds CanvasScaler::CanvasToScreen(const Bounds& canvas) const {
  return {CanvasToScreen(canvas.center), canvas.extents * Scale()};
}

Bounds CanvasScaler::VisibleArea() const {
  // Half the screen in canvas units: 1080 × 2400 has scale 1, so the extents are 540 × 1200.
  return {{}, Vec2{static_cast<float>(screenWidth), static_cast<float>(screenHeight)} * (0.5f / Scale())};
}

}  // namespace sb
