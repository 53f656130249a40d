/*
 * Works out a widget's place and drawn colour; the tint stays apart so that Selectable never
 * overwrites `color`.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/rect_transform.h"

namespace sb {

Bounds Graphic::CanvasRect(const CanvasScaler& scaler) const { return CanvasRectOf(gameObject(), scaler); }

Color Graphic::DrawColor() const {
  return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a};
}

}  // namespace sb
