#pragma once
// A rectangle of `size` centred on `offset`, in the object's local space.
#include "platform/physics/collider_2d.h"

namespace sb {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

  static void Fields(FieldList<BoxCollider2D>& f) {
    BaseFields(f);
    f("size", &BoxCollider2D::size);
  }

 protected:
  void AddShapes(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) override;
};

}  // namespace sb
