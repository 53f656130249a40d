#pragma once
// Where a widget's rect sits inside its parent's rect, in canvas units. The anchors are
// fractions of the parent's rect ([0, 0] its bottom-left, [1, 1] its top-right); the object's
// local position is the offset of the pivot from the anchor point; `size` is the rect's size
// beyond the span between the anchors (with both anchors at one point, simply its size).
// Local scale scales the rect and everything below it around the pivot; rotation is not used.
// An object without a RectTransform lays out as if it had one with the defaults.
#include "platform/core/math.h"
#include "platform/core/bounds.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace sb {

class GameObject;
struct CanvasScaler;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};

  static void Fields(FieldList<RectTransform>& f) {
    f("anchorMin", &RectTransform::anchorMin)("anchorMax", &RectTransform::anchorMax)("pivot", &RectTransform::pivot)(
        "size", &RectTransform::size);
  }
};

// The object's rect in canvas units, (0, 0) the canvas's centre. The canvas itself spans the
// whole screen, so anchors on its children follow the screen's edges.
Bounds CanvasRectOf(const GameObject& object, const CanvasScaler& scaler);

}  // namespace sb
