#pragma once
// Hands the recorded pair events to the components of both objects, outside Box2D's
// callbacks. A pair's exit reaches only receivers that heard its entry, and a collider that
// has left the simulation hears nothing more: when a body is deactivated, the side that stays
// gets the exit at once and the deactivated side none.
#include <vector>

#include "platform/physics/pair_event.h"
#include "platform/physics/pair_table.h"

namespace sb {

class Component;

class NoticeDelivery {
 public:
  NoticeDelivery() { m_queue.reserve(64); }
  void Push(const PairEvent& event) { m_queue.push_back(event); }
  // Delivers everything queued, including what handlers cause meanwhile. A call from inside
  // a handler returns at once: the outer call goes on with the queue.
  void Drain();
  void Forget(const Collider2D& collider);

 private:
  void Deliver(const PairEvent& event);
  void Notify(const PairEvent& event, bool toA);
  void CollectReceivers(const Collider2D& own);

  std::vector<PairEvent> m_queue;
  PairTable m_entered;  // pairs whose entry was delivered
  std::vector<Component*> m_receivers;
  bool m_draining = false;
};

}  // namespace sb
