/*
 * Turns the box into one four-cornered polygon fixture in the space of its body, after checking
 * its scaled size.
 */
#include "platform/physics/box_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/box2d_convert.h"

namespace sb {

void BoxCollider2D::AddShapes(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) {
  const Vec2 half = size * 0.5f;
  const Vec2 scaled{half.x * frame.scale.x, half.y * frame.scale.y};
  // The sizes compared are half sides, and fabs lets a mirrored object with negative scale pass. A
  // NaN fails the negated test. Flatter boxes would degenerate in b2PolygonShape::Set.
  if (!(std::fabs(scaled.x) > b2_linearSlop && std::fabs(scaled.y) > b2_linearSlop))
    FailShape("a box needs a width and height above 0 (size " + std::to_string(size.x) + " x " +
              std::to_string(size.y) + " at the object's scale)");
  CheckExtent(2 * std::max(std::fabs(scaled.x), std::fabs(scaled.y)), "a box side (at the object's scale)");
  b2Vec2 corners[4];
  const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  for (int i = 0; i < 4; ++i) corners[i] = ShapePoint(frame, offset + local[i]);
  b2PolygonShape shape;
  shape.Set(corners, 4);
  def.shape = &shape;
  AddFixture(body, def);
}

}  // namespace sb
