/*
 * Gives colliders their Box2D fixtures and answers queries from them. Enabling, disabling and
 * destroying are passed on to Physics2D; CreateFixtures fills a shared definition and leaves the
 * geometry to the subclass's AddShapes, which hands shapes back through AddFixture. The fixture
 * list is the state the rest depends on: while it is empty, the collider has no body, touches
 * nothing and contains no point.
 */
#include "platform/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/data_error.h"

namespace sb {

Vec2 ShapeFrame::Point(Vec2 local) const {
  // Scale comes first, then rotation, then the move: local (1, 0) with scale (2, 1), 90 degrees
  // and origin (3, 0) lands on (3, 2).
  return origin + RotateDegrees({local.x * scale.x, local.y * scale.y}, degrees);
}

// Absolute values keep a mirrored object's radius positive: scale (-3, 2) gives 3.
float ShapeFrame::RadiusScale() const { return std::max(std::fabs(scale.x), std::fabs(scale.y)); }

void Collider2D::OnEnable() { engine().Get<Physics2D>().ColliderEnabled(*this); }
void Collider2D::OnDisable() { engine().Get<Physics2D>().ColliderDisabled(*this); }
void Collider2D::OnDestroy() { engine().Get<Physics2D>().ColliderDestroyed(*this); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The search starts at the collider's own object, so a body there wins over one on a parent.
  for (GameObject* o = &gameObject(); o; o = o->Parent())
    if (auto* body = o->GetComponent<Rigidbody2D>()) return body;
  return nullptr;
}

b2Body* Collider2D::Body() const { return m_fixtures.empty() ? nullptr : m_fixtures.front()->GetBody(); }

bool Collider2D::InSimulation() const { return !m_fixtures.empty() && Body()->IsEnabled(); }

void Collider2D::CreateFixtures(b2Body& body, const ShapeFrame& frame, int layer) {
  b2FixtureDef def;
  def.friction = friction;
  def.restitution = bounciness;
  def.restitutionThreshold = bounceThreshold;
  def.density = density;
  def.isSensor = isTrigger;
  // ColliderOf casts this back to a Collider2D, so the pointer must be stored as exactly that
  // type.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  m_filterLayer = layer;
  AddShapes(body, frame, def);
}

void Collider2D::AddFixture(b2Body& body, b2FixtureDef& def) { m_fixtures.push_back(body.CreateFixture(&def)); }

void Collider2D::DestroyFixtures() {
  std::vector<b2Fixture*> fixtures;
  fixtures.swap(m_fixtures);  // out of the simulation before Box2D reports the ended contacts
  for (b2Fixture* f : fixtures) f->GetBody()->DestroyFixture(f);
  fixtures.clear();
  m_fixtures.swap(fixtures);  // keeps its room for the next time the collider joins
}

void Collider2D::SetFilterLayer(int layer) {
  m_filterLayer = layer;
  // Makes Box2D ask the collision filter again for existing contacts, which would otherwise keep
  // the decision made for the old layer.
  for (b2Fixture* f : m_fixtures) f->Refilter();
}

Bounds Collider2D::bounds() const {
  if (m_fixtures.empty()) return {gameObject().Position(), {}};
  b2AABB box = m_fixtures.front()->GetAABB(0);
  // A chain shape has one child per edge, each with its own box, so all children are combined.
  for (const b2Fixture* f : m_fixtures)
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) box.Combine(f->GetAABB(child));
  return {FromB2(box.GetCenter()), FromB2(box.GetExtents())};
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  return std::any_of(m_fixtures.begin(), m_fixtures.end(),
                     [&](const b2Fixture* f) { return f->TestPoint(ToB2(worldPoint)); });
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  const b2Body* body = Body();
  if (!body) return false;
  // The list holds the contacts of the whole body, which other colliders may share, so each pair
  // is compared by collider, in either order.
  for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
    const b2Contact& c = *edge->contact;
    // Box2D keeps a contact as soon as the bounding boxes overlap, before the shapes meet.
    if (!c.IsTouching()) continue;
    const Collider2D* a = ColliderOf(c.GetFixtureA());
    const Collider2D* b = ColliderOf(c.GetFixtureB());
    if ((a == this && b == &other) || (a == &other && b == this)) return true;
  }
  return false;
}

b2Vec2 Collider2D::ShapePoint(const ShapeFrame& frame, Vec2 local) const {
  const Vec2 p = frame.Point(local);
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(std::fabs(p.x) <= kMaxBodyCoordinate && std::fabs(p.y) <= kMaxBodyCoordinate))
    FailShape("a point of the shape at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is more than " +
              std::to_string(int(kMaxBodyCoordinate)) + " units from its body");
  return ToB2(p);
}

void Collider2D::CheckExtent(float size, const char* what) const {
  if (!(size <= kMaxShapeExtent))
    FailShape(std::string(what) + " of " + std::to_string(size) + " is above the largest, " +
              std::to_string(int(kMaxShapeExtent)) + " units");
}

void Collider2D::FailShape(const std::string& message) const {
  throw DataError(gameObject().Path(), "", TypeName() + ": " + message);
}

}  // namespace sb
