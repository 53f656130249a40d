#pragma once
// Base of the widgets that draw on a canvas (images, texts). A widget fills its object's rect
// (RectTransform); positions and sizes are canvas units.
#include "platform/core/math.h"
#include "platform/core/bounds.h"
#include "platform/render/look_targets.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace sb {

class UiPainter;
struct CanvasScaler;

class Graphic : public Component, public ColorTarget {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // takes touches, and so keeps them from what lies below

  template <class C>
  static void GraphicFields(FieldList<C>& f) {
    f("color", &Graphic::color)("raycastTarget", &Graphic::raycastTarget);
  }

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  // Centre and half size in canvas units, (0, 0) being the centre of the canvas.
  Bounds CanvasRect(const CanvasScaler& scaler) const;
  // The colour drawn: `color` tinted by the button or toggle that shows its state with it.
  Color DrawColor() const;

  virtual void Paint(UiPainter& painter) = 0;

 private:
  friend class Selectable;
  Color m_tint = Color::White();
};

}  // namespace sb
