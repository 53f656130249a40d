// The fixed step: objects moved by code carry their bodies along, Box2D steps, moving bodies
// carry their objects along, then the step's notices go out. Only what changed or is awake is
// visited; the hash alone covers every body.
#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_hash.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/layers.h"

namespace sb {

// The lists' own order, however the changes came in.
template <class T>
void Physics2D::SortByOrder(std::vector<T*>& items) {
  std::sort(items.begin(), items.end(), [](const T* a, const T* b) { return a->m_mark.order < b->m_mark.order; });
}

void Physics2D::AfterFixedUpdate() {
  const float step = m_engine.time().FixedDeltaTime();
  FollowChangedObjects();
  for (Rigidbody2D* body : m_movesDue) body->BeginMove(step);
  RememberStepStarts();
  m_world->Step(step, kVelocityIterations, kPositionIterations);
  for (Rigidbody2D* body : m_movesDue) {
    body->EndMove();
    body->m_moveQueued = false;
  }
  m_movesDue.clear();
  WritePosesToObjects();
  UpdateHash();
  ++m_steps;
  DeliverPendingNotices();
}

void Physics2D::FollowChangedObjects() {
  SortByOrder(m_changedColliders);
  for (Collider2D* c : m_changedColliders) {
    c->m_mark.changed = false;
    const int layer = c->gameObject().layer();
    if (layer != c->FilterLayer() && layer >= 0 && layer < kLayerCount) c->SetFilterLayer(layer);
    if (c->m_ownBody) c->m_pose.FollowObject(*c->m_ownBody, c->gameObject());
  }
  m_changedColliders.clear();
  SortByOrder(m_changedBodies);
  for (Rigidbody2D* body : m_changedBodies) {
    body->m_mark.changed = false;
    body->m_pose.FollowObject(*body->m_body, body->gameObject());
  }
  m_changedBodies.clear();
}

// A body that slept through the last step still holds its resting pose as its step start;
// one that was awake then, or is now, takes it afresh.
void Physics2D::RememberStepStarts() {
  for (Rigidbody2D* body : m_moving) {
    body->m_awakeAtStepStart = body->m_body->IsAwake();
    if (body->m_awakeAtStepStart || body->m_awakeLastStep) body->m_pose.RememberStepStart(*body->m_body);
  }
}

// Sleeping bodies stand where they were last written. A body moved along by a parent's body
// written before it is written again, so that it stays where its own body is.
void Physics2D::WritePosesToObjects() {
  m_stepped.clear();
  for (Rigidbody2D* body : m_moving) {
    const b2Body& b = *body->m_body;
    body->m_awakeLastStep = body->m_awakeAtStepStart || b.IsAwake();
    if (!b.IsEnabled() || !(body->m_awakeLastStep || body->m_mark.changed)) continue;
    if (body->m_awakeLastStep) m_stepped.push_back(body);
    m_placing = &body->gameObject();
    body->m_pose.WriteToObject(b, body->gameObject());
    m_placing = nullptr;
  }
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
