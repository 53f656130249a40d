#pragma once
// An object's transform as an affine map of local points: three transforms once, then each
// corner of a quad costs two multiplies and adds.
#include "platform/core/math.h"
#include "platform/scene/game_object.h"

namespace sb {

struct LocalToWorld {
  Vec2 origin, xAxis, yAxis;
  explicit LocalToWorld(const GameObject& o)
      : origin(o.TransformPoint({0, 0})),
        xAxis(o.TransformPoint({1, 0}) - origin),
        yAxis(o.TransformPoint({0, 1}) - origin) {}
  Vec2 operator()(Vec2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
};

}  // namespace sb
