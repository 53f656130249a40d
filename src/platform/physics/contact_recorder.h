#pragma once
// Box2D's contact listener. It only records: a pair of colliders begins when its first
// fixture contact starts touching and ends when its last one stops (a chain touches a ball
// through several edge contacts at a seam). Nothing here touches the world or game code.
#include <box2d/box2d.h>

#include "platform/physics/pair_event.h"
#include "platform/physics/pair_table.h"

namespace sb {

class NoticeDelivery;

class ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(NoticeDelivery& delivery) : m_delivery(delivery) {}
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void Forget(const Collider2D& collider);

 private:
  PairEvent Describe(b2Contact& contact, PairEvent::Kind kind) const;

  NoticeDelivery& m_delivery;
  PairTable m_touching;  // fixture contacts per collider pair
};

}  // namespace sb
