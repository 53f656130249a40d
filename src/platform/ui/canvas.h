#pragma once
// The root of a UI tree: every widget below it draws over the world, in hierarchy order
// (later on top). Canvases draw by sortingOrder, higher on top; among equal orders, the
// one enabled later is on top. A canvas below another canvas draws on its own, its origin
// at the screen's centre like any canvas.
#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace sb {

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  static void Fields(FieldList<Canvas>& f) { f("sortingOrder", &Canvas::sortingOrder); }

  bool DrawsAbove(const Canvas& other) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CanvasSystem;
  uint64_t m_enableSequence = 0;
};

}  // namespace sb
