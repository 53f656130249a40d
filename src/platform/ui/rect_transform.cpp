/*
 * Computes an object's canvas rect by walking up to its canvas and applying anchors, pivot,
 * position and scale on the way back down. FrameOf keeps each rect in its object's own units, and
 * CanvasRectOf converts the last one. Nothing is cached, so a moved parent shows in the next call.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"

namespace sb {

namespace {

Vec2 Scaled(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 Between(Vec2 low, Vec2 high, Vec2 t) { return {low.x + (high.x - low.x) * t.x, low.y + (high.y - low.y) * t.y}; }

// An object's rect in its own units (relative to its pivot), and how those map to the canvas.
struct Frame {
  Vec2 min, max;
  Vec2 origin;  // the pivot, in canvas units
  Vec2 scale{1, 1};
};

Frame FrameOf(const GameObject& object, const CanvasScaler& scaler) {
  const GameObject* parent = object.Parent();
  // The nearest canvas ends the recursion and its own position and scale are ignored, so a nested
  // canvas spans the screen too.
  if (object.GetComponent<Canvas>() || !parent) {
    const Bounds screen = scaler.VisibleArea();
    return {screen.Min(), screen.Max(), {}, {1, 1}};
  }
  static const RectTransform kDefaults;
  const RectTransform* own = object.GetComponent<RectTransform>();
  const RectTransform& rt = own ? *own : kDefaults;
  const Frame outer = FrameOf(*parent, scaler);
  const Vec2 anchorLow = Between(outer.min, outer.max, rt.anchorMin);
  const Vec2 anchorHigh = Between(outer.min, outer.max, rt.anchorMax);
  // With a parent from -540 to 540, anchors 0 and 1 and a size of -40, the width is 1080 - 40 =
  // 1040, a margin of 20 on each side when centred.
  const Vec2 size = anchorHigh - anchorLow + rt.size;
  const Vec3 position = object.LocalPosition();
  const Vec2 pivotInParent = Between(anchorLow, anchorHigh, rt.pivot) + Vec2{position.x, position.y};
  const Vec3 scale = object.LocalScale();
  // The pivot's place is in the parent's units, so it takes the parent's scale; the object's own
  // scale affects just its rect and what lies below it.
  return {-Scaled(size, rt.pivot), Scaled(size, Vec2{1, 1} - rt.pivot),
          outer.origin + Scaled(outer.scale, pivotInParent), Scaled(outer.scale, {scale.x, scale.y})};
}

}  // namespace

Bounds CanvasRectOf(const GameObject& object, const CanvasScaler& scaler) {
  const Frame frame = FrameOf(object, scaler);
  const Vec2 a = frame.origin + Scaled(frame.scale, frame.min);
  const Vec2 b = frame.origin + Scaled(frame.scale, frame.max);
  // A negative scale swaps the corners; sorting them keeps the extents from turning negative.
  const Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)}, high{std::max(a.x, b.x), std::max(a.y, b.y)};
  return {(low + high) * 0.5f, (high - low) * 0.5f};
}

}  // namespace sb
