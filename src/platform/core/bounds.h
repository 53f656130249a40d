#pragma once
// An axis-aligned box in world units, as centre and half extents.
#include "platform/core/math.h"

namespace sb {

struct Bounds {
  Vec2 center;
  Vec2 extents;
  Vec2 Size() const { return extents * 2.f; }
  Vec2 Min() const { return center - extents; }
  Vec2 Max() const { return center + extents; }
  bool Contains(Vec2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
};

}  // namespace sb
