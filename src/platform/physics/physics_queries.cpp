// Ray casts and overlap queries. They read the world only, so they may run at any time,
// including from inside notice handlers.
#include <algorithm>
#include <utility>

#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/scene/layers.h"

namespace sb {

namespace {
// Box2D needs a finite ray; no level is anywhere near this long.
constexpr float kLongestRay = 10000;

// A layer outside 0 to kLayerCount - 1 matches no mask at all, and the range is tested first so
// that LayerBit is never asked for such a layer.
bool InMask(const Collider2D& c, unsigned layerMask) {
  const int layer = c.gameObject().layer();
  return layer >= 0 && layer < kLayerCount && (layerMask & LayerBit(layer)) != 0;
}

// The default value is the invalid ray. Callers test `valid` before casting, because Box2D asserts
// that a ray has some length.
struct Ray {
  b2Vec2 from, to;
  float length = 0;
  bool valid = false;
};

// Only the direction's heading counts: direction (3, 4) with distance 10 from the origin ends at
// (6, 8). An infinite distance is cut to kLongestRay. A zero, negative or NaN distance, or a
// direction that normalizes to zero, gives the invalid ray.
Ray MakeRay(Vec2 origin, Vec2 direction, float distance) {
  const Vec2 unit = direction.Normalized();
  const float length = std::min(distance, kLongestRay);
  if (unit == Vec2{} || !(length > 0)) return {};
  return {ToB2(origin), ToB2(origin + unit * length), length, true};
}

// Every collider once, at its nearest crossing (a chain reports each of its edges).
class CollectHits : public b2RayCastCallback {
 public:
  CollectHits(unsigned mask, float length, std::vector<RaycastHit2D>& hits)
      : m_mask(mask), m_length(length), m_hits(hits) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D& collider = *ColliderOf(fixture);
    // To Box2D, -1 means that this fixture is passed over and the ray goes on at its present
    // length.
    if (!InMask(collider, m_mask)) return -1;
    RaycastHit2D hit{&collider, FromB2(point), FromB2(normal), fraction * m_length, fraction, fixture->IsSensor()};
    // Box2D reports fixtures in no order of distance, so a later report for the same collider can
    // be nearer. A chain crossed at fraction 0.6 and then at 0.3 keeps one entry, at 0.3.
    auto same = std::find_if(m_hits.begin(), m_hits.end(), [&](const RaycastHit2D& h) { return h.collider == &collider; });
    if (same == m_hits.end())
      m_hits.push_back(hit);
    else if (hit.fraction < same->fraction)
      *same = hit;
    // 1 leaves the ray at full length; returning the fraction would lose the colliders behind this
    // one.
    return 1;
  }

 private:
  unsigned m_mask;
  float m_length;
  std::vector<RaycastHit2D>& m_hits;
};

// Holding one hit is enough, since each accepted hit shortens the ray and whatever is reported
// next must be nearer.
class NearestSolidHit : public b2RayCastCallback {
 public:
  NearestSolidHit(unsigned mask, float length) : m_mask(mask), m_length(length) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D& collider = *ColliderOf(fixture);
    // Sensors are passed over without shortening the ray, so a trigger in front does not hide the
    // solid collider behind it.
    if (fixture->IsSensor() || !InMask(collider, m_mask)) return -1;
    hit = {&collider, FromB2(point), FromB2(normal), fraction * m_length, fraction, false};
    return fraction;  // only nearer hits from here on
  }
  // Keeps its null collider when nothing is accepted, so the result tests as false.
  RaycastHit2D hit;

 private:
  unsigned m_mask;
  float m_length;
};

// QueryAABB offers fixtures by bounding box only, so each one is tested here against the exact
// circle before its collider is listed.
class CollectOverlaps : public b2QueryCallback {
 public:
  CollectOverlaps(const b2CircleShape& circle, unsigned mask, std::vector<Collider2D*>& found)
      : m_circle(circle), m_mask(mask), m_found(found) {}
  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D& collider = *ColliderOf(fixture);
    // The search through `found` keeps a collider with several fixtures from being listed twice.
    // Returning true, here and below, tells Box2D to go on with the query.
    if (!InMask(collider, m_mask) || std::find(m_found.begin(), m_found.end(), &collider) != m_found.end())
      return true;
    const b2Shape& shape = *fixture->GetShape();
    // A chain has one child per edge, and the first one that overlaps settles it. The circle's
    // centre is already in world coordinates, hence the identity transform on its side.
    for (int child = 0; child < shape.GetChildCount(); ++child)
      if (b2TestOverlap(&m_circle, 0, &shape, child, b2Transform(b2Vec2_zero, b2Rot(0)),
                        fixture->GetBody()->GetTransform())) {
        m_found.push_back(&collider);
        break;
      }
    return true;
  }

 private:
  const b2CircleShape& m_circle;
  unsigned m_mask;
  std::vector<Collider2D*>& m_found;
};
}  // namespace

std::vector<RaycastHit2D> Physics2D::RayCastAll(Vec2 origin, Vec2 direction, float distance,
                                                unsigned layerMask) const {
  std::vector<RaycastHit2D> hits;
  RayCastAll(origin, direction, distance, layerMask, hits);
  return hits;
}

void Physics2D::RayCastAll(Vec2 origin, Vec2 direction, float distance, unsigned layerMask,
                           std::vector<RaycastHit2D>& hits) const {
  // Cleared before the ray is checked, so an invalid ray leaves an empty list and not the previous
  // results. A reused vector keeps its capacity from cast to cast.
  hits.clear();
  const Ray ray = MakeRay(origin, direction, distance);
  if (!ray.valid) return;
  CollectHits collect(layerMask, ray.length, hits);
  m_world->RayCast(&collect, ray.from, ray.to);
  // Insertion sort: stable like std::stable_sort, without its scratch buffer (an allocation
  // per cast), and a ray meets few colliders.
  for (size_t i = 1; i < hits.size(); ++i)
    for (size_t j = i; j > 0 && hits[j].fraction < hits[j - 1].fraction; --j) std::swap(hits[j], hits[j - 1]);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) const {
  const Ray ray = MakeRay(origin, direction, distance);
  if (!ray.valid) return {};
  NearestSolidHit nearest(layerMask, ray.length);
  m_world->RayCast(&nearest, ray.from, ray.to);
  return nearest.hit;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, unsigned layerMask) const {
  std::vector<Collider2D*> found;
  OverlapCircleAll(center, radius, layerMask, found);
  return found;
}

void Physics2D::OverlapCircleAll(Vec2 center, float radius, unsigned layerMask,
                                 std::vector<Collider2D*>& found) const {
  found.clear();
  // Written this way round so that a NaN radius is turned away along with zero and negative ones.
  if (!(radius > 0)) return;
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  circle.m_radius = radius;
  b2AABB box;
  // The box around the circle: centre (2, 3) with radius 1 gives (1, 2) to (3, 4).
  box.lowerBound = ToB2(center - Vec2{radius, radius});
  box.upperBound = ToB2(center + Vec2{radius, radius});
  CollectOverlaps collect(circle, layerMask, found);
  m_world->QueryAABB(&collect, box);
}

}  // namespace sb
