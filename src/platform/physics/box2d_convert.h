#pragma once
// Between the engine's vectors and degrees and Box2D's vectors and radians.
#include <box2d/box2d.h>

#include "platform/core/math.h"

namespace sb {

class Collider2D;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline Vec2 RotateDegrees(Vec2 v, float degrees) {
  const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Every fixture carries the collider it was made for.
inline Collider2D* ColliderOf(const b2Fixture* fixture) {
  // Box2D 2.4 offers the user data through a non-const accessor only.
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

}  // namespace sb
