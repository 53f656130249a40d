/*
 * Checks the outlines and polygons of a map and adds them to an object as colliders. Each shape is
 * tested just before its collider is made, and a bad one ends the import through ctx.Fail, which
 * throws with the place it was given.
 */
#include "platform/tilemap/map_colliders.h"

#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/tilemap/registered.h"

namespace sb {

namespace {
// Box2D takes chain points closer than its linear slop (0.005 units) for one.
constexpr float kMinPointGap = 0.005f;

// Returns an empty string for a usable chain. The count is tested first, so size() - 1 below
// cannot wrap around on an empty list. A loop of 4 points has 4 gaps, the last from point 3 back
// to point 0 through the modulo; an open chain of 4 points has 3.
std::string ChainProblem(const ChainShape& chain) {
  const size_t needed = chain.loop ? 3 : 2;
  if (chain.points.size() < needed) return "a shape needs at least " + std::to_string(needed) + " points";
  const size_t gaps = chain.loop ? chain.points.size() : chain.points.size() - 1;
  for (size_t i = 0; i < gaps; ++i) {
    const Vec2 a = chain.points[i], b = chain.points[(i + 1) % chain.points.size()];
    if ((b - a).Magnitude() < kMinPointGap)
      return "two points of a shape at (" + std::to_string(a.x) + ", " + std::to_string(a.y) +
             ") are closer than 0.005 units";
  }
  return "";
}
}  // namespace

// Only scales: unlike ImportContext::ToUnits it does not flip y, so pixels that still point down
// would come out mirrored.
std::vector<Vec2> PixelsToUnits(const std::vector<tiled::Point>& yUpPixels, float scale) {
  std::vector<Vec2> out;
  out.reserve(yUpPixels.size());
  for (tiled::Point p : yUpPixels) out.push_back({static_cast<float>(p.x * scale), static_cast<float>(p.y * scale)});
  return out;
}

void AddChainColliders(ImportContext& ctx, GameObject& object, const std::vector<ChainShape>& chains,
                       const std::string& place) {
  for (const ChainShape& chain : chains) {
    if (std::string problem = ChainProblem(chain); !problem.empty()) ctx.Fail(place, problem);
    auto& edge = AddRegistered<EdgeCollider2D>(ctx.engine, object);
    edge.points = chain.points;
    edge.loop = chain.loop;
    edge.oneSided = chain.loop;
    if (chain.friction) edge.friction = *chain.friction;
  }
}

void AddPolygonCollider(ImportContext& ctx, GameObject& object, const std::vector<Vec2>& points,
                        const std::string& place) {
  if (std::string problem = PolygonShapeProblem(points); !problem.empty()) ctx.Fail(place, problem);
  AddRegistered<PolygonCollider2D>(ctx.engine, object).points = points;
}

}  // namespace sb
