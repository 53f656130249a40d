#pragma once
// One collider crossed by a ray.
#include "platform/core/math.h"

namespace sb {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;  // the surface normal at the point, facing the ray's origin
  float distance = 0;
  float fraction = 0;  // distance / the ray's length
  bool isTrigger = false;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace sb
