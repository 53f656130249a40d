#pragma once
// A convex polygon of 3 to 8 points (either winding), shifted by `offset`.
#include <span>
#include <string>

#include "platform/physics/collider_2d.h"

namespace sb {

constexpr int kMaxPolygonPoints = 8;

// Why these points cannot be one polygon collider, or empty when they can. Map importers
// call it at load time to name the map object.
std::string PolygonShapeProblem(std::span<const Vec2> points);

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  static void Fields(FieldList<PolygonCollider2D>& f) {
    BaseFields(f);
    f("points", &PolygonCollider2D::points);
  }

 protected:
  void AddShapes(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) override;
};

}  // namespace sb
