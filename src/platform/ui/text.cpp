/*
 * Hands the painter the rect, the style and the slot that keeps the layout between frames.
 */
#include "platform/ui/text.h"

#include "platform/ui/ui_painter.h"

namespace sb {

void Text::Paint(UiPainter& painter) {
  painter.DrawText(CanvasRect(painter.Scaler()), TextStyle{font, fontSize, alignment, DrawColor()}, text, m_layout);
}

}  // namespace sb
