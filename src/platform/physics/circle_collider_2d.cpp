/*
 * Adds the circle as one fixture around its mapped offset, after refusing a scaled radius that is
 * NaN, within Box2D's linear slop or above the extent limit.
 */
#include "platform/physics/circle_collider_2d.h"

#include "platform/physics/box2d_convert.h"

namespace sb {

void CircleCollider2D::AddShapes(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) {
  b2CircleShape shape;
  shape.m_p = ShapePoint(frame, offset);
  shape.m_radius = radius * frame.RadiusScale();
  if (!(shape.m_radius > b2_linearSlop))
    FailShape("a circle needs a radius above 0, found " + std::to_string(radius));
  CheckExtent(shape.m_radius, "a radius (at the object's scale)");
  def.shape = &shape;
  AddFixture(body, def);
}

}  // namespace sb
