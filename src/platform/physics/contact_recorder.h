#pragma once
// Box2D's contact listener. It only records: a pair of colliders begins when its first
// fixture contact starts touching and ends when its last one stops (a chain touches a ball
// through several edge contacts at a seam). Nothing here touches the world or game code.
#include <unordered_map>
#include <utility>

#include <box2d/box2d.h>

#include "platform/physics/pair_event.h"

namespace sb {

class NoticeDelivery;

class ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(NoticeDelivery& delivery) : m_delivery(delivery) {}
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void Forget(const Collider2D& collider);

 private:
  using Pair = std::pair<const Collider2D*, const Collider2D*>;
  struct PairHash {
    size_t operator()(const Pair& p) const;
  };
  static Pair Key(const Collider2D* a, const Collider2D* b);
  PairEvent Describe(b2Contact& contact, PairEvent::Kind kind) const;

  NoticeDelivery& m_delivery;
  std::unordered_map<Pair, int, PairHash> m_touching;  // fixture contacts per collider pair
};

}  // namespace sb
