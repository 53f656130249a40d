#include "platform/physics/edge_collider_2d.h"

#include <algorithm>

#include "platform/physics/box2d_convert.h"

namespace sb {

namespace {
// A one-sided chain through `v`. Open chains get ghost ends that continue the end segments,
// so the end points behave like the inside of a straight line.
void AddChain(b2ChainShape& shape, const std::vector<b2Vec2>& v, bool loop) {
  const size_t n = v.size();
  if (loop) {
    shape.CreateLoop(v.data(), static_cast<int32>(n));
  } else {
    shape.CreateChain(v.data(), static_cast<int32>(n), v[0] + (v[0] - v[1]), v[n - 1] + (v[n - 1] - v[n - 2]));
  }
}
}  // namespace

void EdgeCollider2D::AddShapes(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) {
  const size_t needed = loop ? 3 : 2;
  if (points.size() < needed)
    FailShape(std::string(loop ? "a loop" : "an edge") + " needs at least " + std::to_string(needed) +
              " points, found " + std::to_string(points.size()));
  std::vector<b2Vec2> vertices;
  for (const Vec2& p : points) vertices.push_back(ShapePoint(frame, offset + p));
  for (size_t i = 0; i + 1 < vertices.size() + (loop ? 1 : 0); ++i) {
    const size_t j = (i + 1) % vertices.size();
    if (b2Distance(vertices[i], vertices[j]) <= b2_linearSlop)
      FailShape("points " + std::to_string(i) + " and " + std::to_string(j) + " are at the same place");
  }
  b2ChainShape front;
  AddChain(front, vertices, loop);
  def.shape = &front;
  AddFixture(body, def);
  if (oneSided) return;
  // Box2D's chains collide from one side; the same chain run backwards covers the other.
  std::reverse(vertices.begin(), vertices.end());
  b2ChainShape back;
  AddChain(back, vertices, loop);
  def.shape = &back;
  AddFixture(body, def);
}

}  // namespace sb
