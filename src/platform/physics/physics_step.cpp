// The fixed step: objects moved by code carry their bodies along, Box2D steps, moving bodies
// carry their objects along, then the step's notices go out.
#include "platform/app/engine.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_hash.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/layers.h"

namespace sb {

void Physics2D::AfterFixedUpdate() {
  const float step = m_engine.time().FixedDeltaTime();
  FollowMovedObjects();
  for (Rigidbody2D* body : m_bodies) {
    body->m_pose.RememberStepStart(*body->m_body);
    body->BeginMove(step);
  }
  m_world->Step(step, kVelocityIterations, kPositionIterations);
  for (Rigidbody2D* body : m_bodies) body->EndMove();
  WritePosesToObjects();
  UpdateHash();
  ++m_steps;
  DeliverPendingNotices();
}

void Physics2D::FollowMovedObjects() {
  for (Collider2D* c : m_colliders) {
    const int layer = c->gameObject().layer();
    if (layer != c->FilterLayer() && layer >= 0 && layer < kLayerCount) c->SetFilterLayer(layer);
    if (c->m_ownBody) c->m_pose.FollowObject(*c->m_ownBody, c->gameObject());
  }
  for (Rigidbody2D* body : m_bodies) body->m_pose.FollowObject(*body->m_body, body->gameObject());
}

void Physics2D::WritePosesToObjects() {
  for (Rigidbody2D* body : m_bodies)
    if (body->m_body->GetType() != b2_staticBody && body->m_body->IsEnabled())
      body->m_pose.WriteToObject(*body->m_body, body->gameObject());
}

void Physics2D::UpdateHash() {
  for (const Rigidbody2D* body : m_bodies) {
    const b2Vec2& p = body->m_body->GetPosition();
    const b2Vec2& v = body->m_body->GetLinearVelocity();
    const float values[4] = {p.x, p.y, v.x, v.y};
    m_hash = Fnv1a(m_hash, values, sizeof values);
  }
}

void Physics2D::WriteDump(nlohmann::json& dump) const {
  nlohmann::json bodies = nlohmann::json::array();
  for (const Rigidbody2D* body : m_bodies) {
    const Vec2 p = body->position(), v = body->velocity();
    bodies.push_back({{"path", body->gameObject().Path()}, {"position", {p.x, p.y}}, {"velocity", {v.x, v.y}}});
  }
  dump["bodies"] = std::move(bodies);
  dump["physicsHash"] = m_hash;
}

}  // namespace sb
