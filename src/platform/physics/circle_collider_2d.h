#pragma once
// A circle of `radius` around `offset`; scaled by the larger axis of the object's world scale.
#include "platform/physics/collider_2d.h"

namespace sb {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  static void Fields(FieldList<CircleCollider2D>& f) {
    BaseFields(f);
    f("radius", &CircleCollider2D::radius);
  }

 protected:
  void AddShapes(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) override;
};

}  // namespace sb
