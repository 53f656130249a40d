#pragma once
// What a collision notice tells its receiver. Everything is seen from the receiving body:
// `otherCollider` is the receiver's own collider, `collider` the one it touched.
#include <array>
#include <span>

#include "platform/core/math.h"

namespace sb {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;  // points from the other collider towards the receiver: a ball on a floor sees (0, 1)
};

struct Collision2D {
  static constexpr int kMaxContacts = 2;

  Collider2D* collider = nullptr;       // the other
  Collider2D* otherCollider = nullptr;  // the receiver's own
  GameObject* gameObject = nullptr;     // the other's body object (or its collider's, when static)
  Rigidbody2D* rigidbody = nullptr;     // the other's body; null for static colliders
  std::array<ContactPoint2D, kMaxContacts> contacts{};
  int contactCount = 0;                 // 0 in exit notices
  Vec2 relativeVelocity;                // the other's velocity minus the receiver's

  std::span<const ContactPoint2D> Contacts() const {
    return {contacts.data(), static_cast<size_t>(contactCount)};
  }
};

}  // namespace sb
