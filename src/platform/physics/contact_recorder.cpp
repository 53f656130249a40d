/*
 * Reduces Box2D's contact callbacks to one begin and one end event per pair of colliders.
 * BeginContact raises the pair's count in m_touching and EndContact lowers it; the steps from 0 to
 * 1 and from 1 to 0 are described and pushed to the delivery queue, which is drained elsewhere.
 */
#include "platform/physics/contact_recorder.h"

#include <algorithm>

#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/notice_delivery.h"

namespace sb {

void ContactRecorder::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  // The higher threshold wins (Box2D takes the lower), so a ball that asks to come to rest
  // does so on any floor.
  contact->SetRestitutionThreshold(std::max(a->bounceThreshold, b->bounceThreshold));
  if (++m_touching.At(a, b) == 1) m_delivery.Push(Describe(*contact, PairEvent::Kind::Begin));
}

void ContactRecorder::EndContact(b2Contact* contact) {
  const Collider2D* a = ColliderOf(contact->GetFixtureA());
  const Collider2D* b = ColliderOf(contact->GetFixtureB());
  int* touching = m_touching.Find(a, b);
  // With two edge contacts at a seam the count is 2: the first end leaves 1 and returns, the
  // second reaches 0 and reports. A pair that is not in the table, as after Forget, is ignored.
  if (!touching || --*touching > 0) return;
  m_touching.Erase(a, b);
  m_delivery.Push(Describe(*contact, PairEvent::Kind::End));
}

void ContactRecorder::Forget(const Collider2D& collider) { m_touching.Forget(collider); }

PairEvent ContactRecorder::Describe(b2Contact& contact, PairEvent::Kind kind) const {
  PairEvent e;
  e.kind = kind;
  e.a = ColliderOf(contact.GetFixtureA());
  e.b = ColliderOf(contact.GetFixtureB());
  e.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
  // Taken during the callback, because the solver may have changed both velocities by the time the
  // notice is delivered.
  e.velocityA = FromB2(contact.GetFixtureA()->GetBody()->GetLinearVelocity());
  e.velocityB = FromB2(contact.GetFixtureB()->GetBody()->GetLinearVelocity());
  if (kind == PairEvent::Kind::Begin && !e.trigger) {
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    // Box2D gives a manifold at most two points, which is what PairEvent has room for.
    e.pointCount = contact.GetManifold()->pointCount;
    e.normal = FromB2(world.normal);
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = FromB2(world.points[i]);
  }
  return e;
}

}  // namespace sb
