/*
 * Checks that a list of points forms one convex polygon and builds a single Box2D fixture from it.
 * AddShapes runs the same check twice, on the authored points and on the points placed in the
 * body's frame, before it hands the vertices to Box2D.
 */
#include "platform/physics/polygon_collider_2d.h"

#include <cmath>

#include "platform/physics/box2d_convert.h"

namespace sb {

namespace {
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

std::string PolygonShapeProblem(std::span<const Vec2> points) {
  const size_t n = points.size();
  if (n < 3) return "a polygon needs at least 3 points, found " + std::to_string(n);
  if (n > kMaxPolygonPoints)
    return "a polygon has at most " + std::to_string(kMaxPolygonPoints) + " points, found " + std::to_string(n);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (Vec2::Distance(points[i], points[j]) <= b2_linearSlop)
        return "points " + std::to_string(i) + " and " + std::to_string(j) + " are at the same place";
  // Convex and simple: every corner turns the same way, and the turns add up to one full turn.
  float turnSign = 0, totalTurn = 0;
  // A square turns four times by a quarter, 2 pi in all, or -2 pi when wound the other way. A
  // five-pointed star also turns one way at every corner but adds up to 4 pi, so only the total
  // tells it apart.
  for (size_t i = 0; i < n; ++i) {
    const Vec2 in = points[i] - points[(i + n - 1) % n];
    const Vec2 out = points[(i + 1) % n] - points[i];
    const float cross = Cross(in, out);
    totalTurn += std::atan2(cross, Vec2::Dot(in, out));
    // The tolerance grows with both edge lengths, so it limits the angle whatever the polygon's
    // size.
    if (std::fabs(cross) <= 1e-6f * in.Magnitude() * out.Magnitude()) continue;  // straight on
    if (turnSign == 0) turnSign = cross;
    if ((cross > 0) != (turnSign > 0)) return "the polygon is not convex (at point " + std::to_string(i) + ")";
  }
  if (std::fabs(std::fabs(totalTurn) - 2 * b2_pi) > 0.01f) return "the polygon crosses itself or has no area";
  return {};
}

void PolygonCollider2D::AddShapes(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) {
  if (std::string problem = PolygonShapeProblem(points); !problem.empty()) FailShape(problem);
  std::vector<Vec2> placed;
  b2Vec2 vertices[kMaxPolygonPoints];
  for (size_t i = 0; i < points.size(); ++i) {
    vertices[i] = ShapePoint(frame, offset + points[i]);
    placed.push_back(frame.Point(offset + points[i]));
  }
  // A small scale can bring points that were apart within b2_linearSlop of each other.
  if (std::string problem = PolygonShapeProblem(placed); !problem.empty())
    FailShape(problem + " at the object's scale");
  b2PolygonShape shape;
  shape.Set(vertices, static_cast<int32>(points.size()));
  def.shape = &shape;
  AddFixture(body, def);
}

}  // namespace sb
