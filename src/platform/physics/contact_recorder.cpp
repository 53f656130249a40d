#include "platform/physics/contact_recorder.h"

#include <algorithm>
#include <functional>

#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/notice_delivery.h"

namespace sb {

size_t ContactRecorder::PairHash::operator()(const Pair& p) const {
  return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
}

ContactRecorder::Pair ContactRecorder::Key(const Collider2D* a, const Collider2D* b) {
  return a < b ? Pair{a, b} : Pair{b, a};
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  // The higher threshold wins (Box2D takes the lower), so a ball that asks to come to rest
  // does so on any floor.
  contact->SetRestitutionThreshold(std::max(a->bounceThreshold, b->bounceThreshold));
  if (++m_touching[Key(a, b)] == 1) m_delivery.Push(Describe(*contact, PairEvent::Kind::Begin));
}

void ContactRecorder::EndContact(b2Contact* contact) {
  auto it = m_touching.find(Key(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB())));
  if (it == m_touching.end()) return;
  if (--it->second > 0) return;
  m_touching.erase(it);
  m_delivery.Push(Describe(*contact, PairEvent::Kind::End));
}

void ContactRecorder::Forget(const Collider2D& collider) {
  std::erase_if(m_touching, [&](const auto& entry) {
    return entry.first.first == &collider || entry.first.second == &collider;
  });
}

PairEvent ContactRecorder::Describe(b2Contact& contact, PairEvent::Kind kind) const {
  PairEvent e;
  e.kind = kind;
  e.a = ColliderOf(contact.GetFixtureA());
  e.b = ColliderOf(contact.GetFixtureB());
  e.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
  e.velocityA = FromB2(contact.GetFixtureA()->GetBody()->GetLinearVelocity());
  e.velocityB = FromB2(contact.GetFixtureB()->GetBody()->GetLinearVelocity());
  if (kind == PairEvent::Kind::Begin && !e.trigger) {
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    e.pointCount = contact.GetManifold()->pointCount;
    e.normal = FromB2(world.normal);
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = FromB2(world.points[i]);
  }
  return e;
}

}  // namespace sb
