/*
 * Draws an image either sliced over its full rect or plainly over the area from DrawnRect, which
 * applies preserveAspect.
 */
#include "platform/ui/image.h"

#include "platform/ui/ui_painter.h"

namespace sb {

Bounds Image::DrawnRect(const CanvasScaler& scaler) const {
  Bounds rect = CanvasRect(scaler);
  // The size checks also keep the two divisions below from dividing by zero.
  if (drawMode != ImageDrawMode::Simple || !preserveAspect || !sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0 ||
      rect.extents.y <= 0)
    return rect;
  const float spriteAspect = sprite->rect.w / sprite->rect.h;
  // Extents 100 × 50 with a square sprite give 2 > 1, so the width shrinks to 50; the centre
  // stays.
  if (rect.extents.x / rect.extents.y > spriteAspect)
    rect.extents.x = rect.extents.y * spriteAspect;
  else
    rect.extents.y = rect.extents.x / spriteAspect;
  return rect;
}

void Image::Paint(UiPainter& painter) {
  if (drawMode == ImageDrawMode::Sliced && sprite)
    painter.FillSliced(CanvasRect(painter.Scaler()), *sprite, DrawColor());
  else
    painter.FillRect(DrawnRect(painter.Scaler()), sprite.get(), DrawColor());
}

}  // namespace sb
