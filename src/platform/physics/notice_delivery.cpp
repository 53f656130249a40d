/*
 * Turns queued pair events into enter and exit calls on components. Drain walks the queue, Deliver
 * decides whether an event still counts by means of m_entered, and Notify runs once for each side,
 * building the collision as that side sees it. m_receivers is a shared scratch list refilled by
 * each Notify, which works because a nested Drain returns before it can reach it.
 */
#include "platform/physics/notice_delivery.h"

#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"

namespace sb {

namespace {
Vec2 VelocityOf(const Collider2D& c) {
  Rigidbody2D* body = c.attachedRigidbody();
  return body ? body->velocity() : Vec2{};
}
GameObject& BodyObjectOf(const Collider2D& c) {
  Rigidbody2D* body = c.attachedRigidbody();
  return body ? body->gameObject() : c.gameObject();
}
}  // namespace

void NoticeDelivery::Drain() {
  if (m_draining) return;
  m_draining = true;
  // By index: handlers may queue more (a deactivated body ends its contacts).
  for (size_t i = 0; i < m_queue.size(); ++i) {
    // A copy, because a handler's Push may reallocate m_queue while this event is still being
    // delivered.
    const PairEvent event = m_queue[i];
    if (event.a && event.b) Deliver(event);
  }
  m_queue.clear();
  m_draining = false;
}

void NoticeDelivery::Forget(const Collider2D& collider) {
  // Events are blanked rather than erased, so that Drain's index stays right when a handler leads
  // here; Drain skips the blanked ones.
  for (PairEvent& e : m_queue)
    if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
  m_entered.Forget(collider);
}

void NoticeDelivery::Deliver(const PairEvent& event) {
  if (event.kind == PairEvent::Kind::Begin) {
    // An entry dropped here is not put in m_entered, so the matching exit finds nothing to erase
    // and is dropped too.
    if (!event.a->InSimulation() || !event.b->InSimulation()) return;
    m_entered.At(event.a, event.b) = 1;
  } else if (!m_entered.Erase(event.a, event.b)) {
    return;
  }
  Notify(event, true);
  Notify(event, false);
}

void NoticeDelivery::Notify(const PairEvent& event, bool toA) {
  Collider2D& own = toA ? *event.a : *event.b;
  Collider2D& other = toA ? *event.b : *event.a;
  if (!own.InSimulation()) return;  // left the simulation: hears nothing more
  CollectReceivers(own);
  const bool begin = event.kind == PairEvent::Kind::Begin;
  if (event.trigger) {
    for (Component* c : m_receivers)
      if (c->IsActiveAndEnabled()) begin ? c->OnTriggerEnter2D(other) : c->OnTriggerExit2D(other);
    return;
  }
  Collision2D collision;
  collision.collider = &other;
  collision.otherCollider = &own;
  collision.gameObject = &BodyObjectOf(other);
  collision.rigidbody = other.attachedRigidbody();
  if (begin) {
    // Box2D's normal points from a to b; the receiver sees it pointing at itself.
    const Vec2 normal = toA ? -event.normal : event.normal;
    collision.contactCount = event.pointCount;
    // With a floor as a and a ball as b, event.normal is (0, 1): the ball receives (0, 1) and the
    // floor (0, -1).
    for (int i = 0; i < event.pointCount; ++i) collision.contacts[i] = {event.points[i], normal};
    collision.relativeVelocity = toA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
  } else {
    collision.relativeVelocity = VelocityOf(other) - VelocityOf(own);
  }
  // Tested right before each call, since an earlier handler may have disabled a later receiver.
  for (Component* c : m_receivers)
    if (c->IsActiveAndEnabled()) begin ? c->OnCollisionEnter2D(collision) : c->OnCollisionExit2D(collision);
}

// The collider's object and, when the collider sits on a child, its body's object.
void NoticeDelivery::CollectReceivers(const Collider2D& own) {
  m_receivers.clear();
  GameObject& object = own.gameObject();
  for (auto& c : object.Components()) m_receivers.push_back(c.get());
  GameObject& bodyObject = BodyObjectOf(own);
  if (&bodyObject != &object)
    for (auto& c : bodyObject.Components()) m_receivers.push_back(c.get());
}

}  // namespace sb

