#pragma once
// Base of the collider shapes. A collider joins the Rigidbody2D on its object or the nearest
// parent that has one (placed by its transform relative to that body); without one it is a
// static body of its own. Shapes and the object's world scale are read when the collider
// enters the simulation.
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/change_mark.h"
#include "platform/physics/pose_sync.h"
#include "platform/core/bounds.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;
struct b2Vec2;

namespace sb {

class Physics2D;
class Rigidbody2D;

// Maps points of the collider object's local space into the frame of the body it joins.
struct ShapeFrame {
  Vec2 origin;       // the collider object's origin, in body space
  float degrees = 0;  // the collider object's rotation relative to the body
  Vec2 scale{1, 1};  // the collider object's world scale
  Vec2 Point(Vec2 local) const;
  float RadiusScale() const;  // circles grow with the larger scale axis
};

// Beyond these Box2D loses its precision and fails its own checks (an assertion ends the
// game), so shapes past them are refused as bad data (docs/reliability.md).
inline constexpr float kMaxShapeExtent = 10000;      // units: a circle's radius, a box's side
inline constexpr float kMaxBodyCoordinate = 1000000;  // units from the body, either way

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  Vec2 offset;
  float friction = 0.4f;
  float bounciness = 0;
  // Impacts slower than this (units per second) do not bounce, so a heavy ball can come to rest.
  float bounceThreshold = 1;
  float density = 1;  // shares the body's mass between its colliders

  template <class C>
  static void BaseFields(FieldList<C>& f) {
    f("isTrigger", &Collider2D::isTrigger)("offset", &Collider2D::offset)(
        "friction", &Collider2D::friction)("bounciness", &Collider2D::bounciness)(
        "bounceThreshold", &Collider2D::bounceThreshold)("density", &Collider2D::density);
  }

  // The body this collider moves with; null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // World box around the shape; empty (zero extents at the object) while out of the simulation.
  Bounds bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  bool IsTouching(const Collider2D& other) const;
  // Has fixtures in a running body: takes part in contacts and queries.
  bool InSimulation() const;

  // Engine side.
  const std::vector<b2Fixture*>& Fixtures() const { return m_fixtures; }
  b2Body* Body() const;
  // Builds this collider's fixtures on `body`; throws DataError naming the object on bad shapes.
  void CreateFixtures(b2Body& body, const ShapeFrame& frame, int layer);
  // Takes the fixtures out of their body; Box2D reports the contacts that end.
  void DestroyFixtures();
  // The fixtures went with their body.
  void ForgetFixtures() { m_fixtures.clear(); }
  // The layer the collision matrix is asked about; follows the object's layer between steps.
  int FilterLayer() const { return m_filterLayer; }
  void SetFilterLayer(int layer);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Adds the shape's fixtures to `body`, with `def` carrying the material and filter.
  virtual void AddShapes(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) = 0;
  void AddFixture(b2Body& body, b2FixtureDef& def);
  [[noreturn]] void FailShape(const std::string& message) const;
  // frame.Point(local) for Box2D; fails past kMaxBodyCoordinate (or not a number).
  b2Vec2 ShapePoint(const ShapeFrame& frame, Vec2 local) const;
  // Fails unless 0 < size <= kMaxShapeExtent; `what` names it in the message (a literal, so
  // that a pooled shape rebuilt in play makes no string).
  void CheckExtent(float size, const char* what) const;

 private:
  friend class Physics2D;
  std::vector<b2Fixture*> m_fixtures;
  b2Body* m_ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
  int m_filterLayer = -1;
  PoseSync m_pose;  // of the static body
  ChangeMark m_mark;
};

}  // namespace sb
