#include "platform/physics/physics_2d.h"

#include <algorithm>

#include "platform/app/engine.h"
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
  frame.origin = RotateDegrees(Vec2(colliderObject.Position()) - Vec2(bodyObject.Position()), -bodyDegrees);
  frame.degrees = colliderObject.Rotation() - bodyDegrees;
  const Vec3 scale = colliderObject.LossyScale();
  frame.scale = {scale.x, scale.y};
  return frame;
}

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
  m_contacts = std::make_unique<ContactRecorder>(*m_delivery);
  m_world->SetContactListener(m_contacts.get());
  m_world->SetContactFilter(m_layers.get());
}

// The world goes first: destroying it must not call back into the recorder.
Physics2D::~Physics2D() { m_world.reset(); }

Vec2 Physics2D::gravity() const { return FromB2(m_world->GetGravity()); }

void Physics2D::SetGravity(Vec2 gravity) {
  m_world->SetGravity(ToB2(gravity));
  for (Rigidbody2D* body : m_bodies) body->Body()->SetAwake(true);
}

void Physics2D::SetLayerCollision(int layerA, int layerB, bool collide) {
  m_layers->Set(layerA, layerB, collide);
  for (Collider2D* c : m_colliders) c->SetFilterLayer(c->FilterLayer());
}

bool Physics2D::LayersCollide(int layerA, int layerB) const { return m_layers->Collide(layerA, layerB); }

void Physics2D::BodyEnabled(Rigidbody2D& body) {
  body.CreateBody(*m_world);
  m_bodies.push_back(&body);
  // Colliders that came first waited for their body; a static one of its own is given up.
  std::vector<Collider2D*> colliders;
  body.gameObject().GetComponentsInChildren(colliders);
  for (Collider2D* c : colliders) {
    if (!c->IsActiveAndEnabled() || c->attachedRigidbody() != &body) continue;
    RemoveFixtures(*c);
    AttachCollider(*c, &body);
  }
  body.ApplyMass();
  DeliverPendingNotices();
}

void Physics2D::BodyDisabled(Rigidbody2D& body) {
  if (!body.Body()) return;
  std::erase_if(m_colliders, [&](Collider2D* c) {
    if (c->Body() != body.Body()) return false;
    c->ForgetFixtures();
    return true;
  });
  std::erase(m_bodies, &body);
  body.DestroyBody(*m_world);
  DeliverPendingNotices();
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
    collider.CreateFixtures(*target, FrameIn(body ? body->gameObject() : object, object), FilterLayerOf(object));
  } catch (...) {
    RemoveFixtures(collider);
    throw;
  }
  m_colliders.push_back(&collider);
  if (body) body->ApplyMass();
}

void Physics2D::RemoveFixtures(Collider2D& collider) {
  const bool attached = !collider.m_ownBody && collider.Body();
  std::erase(m_colliders, &collider);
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
