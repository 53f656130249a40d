/*
 * Moves bodies and colliders in and out of one Box2D world and keeps the ordered lists that the
 * fixed step walks. A body takes the colliders attached to it as fixtures; a collider without one
 * gets a static b2Body of its own. Scene changes come in through ObjectChanged, which only marks
 * and queues components until the next step. Taking something out makes Box2D end its contacts,
 * and the recorded exits are delivered once the lists are consistent again, because handlers run
 * game code.
 */
#include "platform/physics/physics_2d.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/contact_recorder.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/notice_delivery.h"
#include "platform/physics/physics_hash.h"
#include "platform/physics/rigidbody_2d.h"

namespace sb {

namespace {
// Where the collider object sits in the frame of the body it joins.
ShapeFrame FrameIn(const GameObject& bodyObject, const GameObject& colliderObject) {
  ShapeFrame frame;
  const float bodyDegrees = bodyObject.Rotation();
  // The world offset is turned back by the body's angle: a body at (2, 0) turned 90 degrees sees a
  // collider at (2, 3) at (3, 0).
  frame.origin = RotateDegrees(Vec2(colliderObject.Position()) - Vec2(bodyObject.Position()), -bodyDegrees);
  frame.degrees = colliderObject.Rotation() - bodyDegrees;
  // A b2Body has no scale, so the collider's whole world scale goes into its shape, not the scale
  // relative to the body.
  const Vec3 scale = colliderObject.LossyScale();
  frame.scale = {scale.x, scale.y};
  return frame;
}

// A number outside the matrix, such as -1 or kLayerCount, becomes layer 0. FollowChangedObjects
// instead keeps the previous filter layer for such a number.
int FilterLayerOf(const GameObject& object) {
  return object.layer() >= 0 && object.layer() < kLayerCount ? object.layer() : 0;
}
}  // namespace

Physics2D::Physics2D(Engine& engine)
    : m_engine(engine),
      m_world(std::make_unique<b2World>(ToB2(kDefaultGravity))),
      m_layers(std::make_unique<LayerMatrix>()),
      m_delivery(std::make_unique<NoticeDelivery>()),
      m_hash(kFnvOffsetBasis) {
  // Made here and not in the initializer list: m_contacts is declared before m_delivery and would
  // be initialized while that is still null.
  m_contacts = std::make_unique<ContactRecorder>(*m_delivery);
  m_world->SetContactListener(m_contacts.get());
  m_world->SetContactFilter(m_layers.get());
  // The engine's scene world is destroyed before its facilities, so this is never left dangling.
  engine.world().SetChangeWatcher(this);
}

// The Box2D world goes first: destroying it must not call back into the recorder.
Physics2D::~Physics2D() { m_world.reset(); }

Vec2 Physics2D::gravity() const { return FromB2(m_world->GetGravity()); }

void Physics2D::SetGravity(Vec2 gravity) {
  m_world->SetGravity(ToB2(gravity));
  // Box2D applies no gravity to sleeping bodies, so resting ones would ignore the new value.
  for (Rigidbody2D* body : m_bodies) body->Body()->SetAwake(true);
}

void Physics2D::SetLayerCollision(int layerA, int layerB, bool collide) {
  m_layers->Set(layerA, layerB, collide);
  // Box2D consults the filter for new or flagged contacts only, so the matrix alone would not
  // reach existing ones. Each collider keeps its layer number.
  for (Collider2D* c : m_colliders) c->SetFilterLayer(c->FilterLayer());
}

bool Physics2D::LayersCollide(int layerA, int layerB) const { return m_layers->Collide(layerA, layerB); }

void Physics2D::BodyEnabled(Rigidbody2D& body) {
  // Throws on a bad mass, before any list holds the body.
  body.CreateBody(*m_world);
  m_bodies.push_back(&body);
  // Comes before AddMoving, which places the body by this number.
  body.m_mark = {m_nextOrder++, true, false};
  body.gameObject().WatchChanges();
  if (body.bodyType != RigidbodyType2D::Static) AddMoving(body);
  // A move asked for while there was no b2Body was stored but not queued.
  if (body.MovePending()) MoveQueued(body);
  // Colliders that came first waited for their body; a static one of its own is given up.
  m_found.clear();
  body.gameObject().GetComponentsInChildren(m_found);
  for (Collider2D* c : m_found) {
    // The search also finds colliders below a nested body; those belong to that body.
    if (!c->IsActiveAndEnabled() || c->attachedRigidbody() != &body) continue;
    RemoveFixtures(*c);
    AttachCollider(*c, &body);
  }
  // AttachCollider does this per collider; the call here covers a body that has none.
  body.ApplyMass();
  DeliverPendingNotices();
}

void Physics2D::BodyDisabled(Rigidbody2D& body) {
  if (!body.Body()) return;
  std::erase_if(m_colliders, [&](Collider2D* c) {
    if (c->Body() != body.Body()) return false;
    // DestroyBody below frees the fixtures with the body, so the colliders only drop their
    // pointers. BodyEnabled attaches them again.
    c->ForgetFixtures();
    Unlist(*c);
    return true;
  });
  std::erase(m_bodies, &body);
  std::erase(m_moving, &body);
  std::erase(m_stepped, &body);
  std::erase(m_movesDue, &body);
  if (body.m_mark.changed) std::erase(m_changedBodies, &body);
  body.m_mark = {};
  // Left set, it would make MoveQueued ignore the body's moves after it is enabled again.
  body.m_moveQueued = false;
  body.DestroyBody(*m_world);
  DeliverPendingNotices();
}

void Physics2D::BodyTypeChanged(Rigidbody2D& body) {
  std::erase(m_moving, &body);
  if (body.bodyType != RigidbodyType2D::Static) AddMoving(body);
}

// In the order of m_bodies, so that bodies are written back in the same order whatever their type.
void Physics2D::AddMoving(Rigidbody2D& body) {
  // With orders 3, 7 and 9 in the list, a body of order 5 goes in front of 7.
  auto later = std::find_if(m_moving.begin(), m_moving.end(),
                            [&](const Rigidbody2D* b) { return b->m_mark.order > body.m_mark.order; });
  m_moving.insert(later, &body);
  body.m_awakeLastStep = true;  // its step start is taken afresh
}

void Physics2D::MoveQueued(Rigidbody2D& body) {
  // MovePosition and MoveRotation before the same step both come here; the body must be listed
  // once.
  if (body.m_moveQueued) return;
  body.m_moveQueued = true;
  m_movesDue.push_back(&body);
}

void Physics2D::ObjectChanged(GameObject& object) { MarkChanged(object, &object != m_placing); }

// `ownParts` false skips the components of this object alone. Its children are still marked, since
// placing a parent shifts their world pose.
void Physics2D::MarkChanged(GameObject& object, bool ownParts) {
  for (auto& component : object.Components()) {
    if (!ownParts) break;
    if (auto* body = dynamic_cast<Rigidbody2D*>(component.get())) {
      // An object may change many times between steps; the flag queues it once.
      if (!body->m_mark.listed || body->m_mark.changed) continue;
      body->m_mark.changed = true;
      m_changedBodies.push_back(body);
    } else if (auto* collider = dynamic_cast<Collider2D*>(component.get())) {
      if (!collider->m_mark.listed || collider->m_mark.changed) continue;
      collider->m_mark.changed = true;
      m_changedColliders.push_back(collider);
    }
  }
  for (auto& child : object.Children())
    if (child->ChangesWatched()) MarkChanged(*child, true);
}

void Physics2D::Unlist(Collider2D& collider) {
  // The flag tells whether the collider is queued, so the search runs only when needed and
  // FollowChangedObjects meets no removed collider.
  if (collider.m_mark.changed) std::erase(m_changedColliders, &collider);
  collider.m_mark = {};
}

void Physics2D::ColliderEnabled(Collider2D& collider) {
  Rigidbody2D* body = collider.attachedRigidbody();
  if (body && !body->Body()) return;  // joins when its body enters the simulation
  AttachCollider(collider, body);
}

void Physics2D::ColliderDisabled(Collider2D& collider) {
  RemoveFixtures(collider);
  DeliverPendingNotices();
}

void Physics2D::ColliderDestroyed(Collider2D& collider) {
  RemoveFixtures(collider);
  // The exits go out before the tables forget the collider, because an exit is delivered only for
  // a pair whose entry is on record.
  DeliverPendingNotices();
  m_contacts->Forget(collider);
  m_delivery->Forget(collider);
}

void Physics2D::AttachCollider(Collider2D& collider, Rigidbody2D* body) {
  const GameObject& object = collider.gameObject();
  b2Body* target = body ? body->Body() : nullptr;
  if (!target) {
    b2BodyDef def;
    def.position = ToB2(Vec2(object.Position()));
    def.angle = object.Rotation() * kDeg2Rad;
    target = collider.m_ownBody = m_world->CreateBody(&def);
    collider.m_pose.Reset(object);
  }
  try {
    // Without a body the object is its own frame: origin (0, 0), 0 degrees, only the scale counts.
    collider.CreateFixtures(*target, FrameIn(body ? body->gameObject() : object, object), FilterLayerOf(object));
  } catch (...) {
    // A shape may fail after some fixtures were added; this takes them and the collider's own
    // b2Body out again before the error travels on.
    RemoveFixtures(collider);
    throw;
  }
  m_colliders.push_back(&collider);
  collider.m_mark = {m_nextOrder++, true, false};
  collider.gameObject().WatchChanges();
  if (body) body->ApplyMass();
}

void Physics2D::RemoveFixtures(Collider2D& collider) {
  // Read first, because m_ownBody is cleared below and the collider would then look attached.
  const bool attached = !collider.m_ownBody && collider.Body();
  std::erase(m_colliders, &collider);
  Unlist(collider);
  collider.DestroyFixtures();
  if (collider.m_ownBody) {
    m_world->DestroyBody(collider.m_ownBody);
    collider.m_ownBody = nullptr;
  }
  if (!attached) return;
  if (Rigidbody2D* body = collider.attachedRigidbody()) body->ApplyMass();
}

void Physics2D::DeliverPendingNotices() { m_delivery->Drain(); }

}  // namespace sb
