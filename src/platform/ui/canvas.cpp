/*
 * Adds a canvas to the CanvasSystem on enable, removes it on disable, and ranks two canvases by
 * sortingOrder, then by enable sequence.
 */
#include "platform/ui/canvas.h"

#include "platform/engine/engine.h"
#include "platform/ui/canvas_system.h"

namespace sb {

bool Canvas::DrawsAbove(const Canvas& other) const {
  if (sortingOrder != other.sortingOrder) return sortingOrder > other.sortingOrder;
  return m_enableSequence > other.m_enableSequence;
}

void Canvas::OnEnable() { engine().Get<CanvasSystem>().AddCanvas(this); }

void Canvas::OnDisable() { engine().Get<CanvasSystem>().RemoveCanvas(this); }

}  // namespace sb
