#include "platform/ui/graphic.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace sb {

Bounds Graphic::CanvasRect() const {
  Vec2 center;
  Vec2 extents = size * 0.5f;
  for (const GameObject* o = &gameObject(); o && !o->GetComponent<Canvas>(); o = o->Parent()) {
    const Vec3 scale = o->LocalScale();
    const Vec3 position = o->LocalPosition();
    center = {position.x + scale.x * center.x, position.y + scale.y * center.y};
    extents = {extents.x * std::fabs(scale.x), extents.y * std::fabs(scale.y)};
  }
  return {center, extents};
}

Color Graphic::DrawColor() const {
  return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a};
}

}  // namespace sb
