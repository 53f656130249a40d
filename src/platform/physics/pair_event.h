#pragma once
// A pair of colliders that began or ended touching, as Box2D reported it: `normal` points
// from `a` to `b`; velocities are the bodies' at that moment.
#include "platform/physics/collision_2d.h"

namespace sb {

struct PairEvent {
  enum class Kind { Begin, End };
  Kind kind = Kind::Begin;
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  bool trigger = false;
  int pointCount = 0;
  Vec2 points[Collision2D::kMaxContacts];
  Vec2 normal;
  Vec2 velocityA;
  Vec2 velocityB;
};

}  // namespace sb
