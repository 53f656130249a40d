#pragma once
// A line through `points` as one smooth chain: a ball rolls over the seams between segments
// without catching on them, which separate boxes per tile would not give. Solid from both
// sides unless `oneSided` (then only from the right of the direction of travel: the outside
// of a counter-clockwise `loop`).
#include "platform/physics/collider_2d.h"

namespace sb {

class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
  bool loop = false;  // joins the last point back to the first
  bool oneSided = false;

  static void Fields(FieldList<EdgeCollider2D>& f) {
    BaseFields(f);
    f("points", &EdgeCollider2D::points)("loop", &EdgeCollider2D::loop)(
        "oneSided", &EdgeCollider2D::oneSided);
  }

 protected:
  void AddShapes(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) override;
};

}  // namespace sb
