/*
 * Converts points between world units and pixels. With height 600 and orthographicSize 5 a unit is
 * 60 pixels, so a point one unit above center has screen y 360 and target y 240.
 */
#include "platform/render/view_transform.h"

namespace sb {

Vec2 ViewTransform::WorldToScreen(Vec2 world) const {
  float ppu = PixelsPerUnit();
  return {(world.x - center.x) * ppu + width * 0.5f, (world.y - center.y) * ppu + height * 0.5f};
}

Vec2 ViewTransform::ScreenToWorld(Vec2 screen) const {
  float ppu = PixelsPerUnit();
  return {center.x + (screen.x - width * 0.5f) / ppu, center.y + (screen.y - height * 0.5f) / ppu};
}

Vec2 ViewTransform::WorldToTarget(Vec2 world) const {
  Vec2 screen = WorldToScreen(world);
  return {screen.x, height - screen.y};
}

Bounds ViewTransform::WorldView() const {
  float halfHeight = orthographicSize;
  // The height is fixed; the width follows the aspect ratio.
  float halfWidth = orthographicSize * width / static_cast<float>(height);
  return {center, {halfWidth, halfHeight}};
}

}  // namespace sb
