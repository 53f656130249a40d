#pragma once
// Orthographic mapping between world units and pixels of the render target.
// Screen points have their origin at the bottom-left with y up; target points are SDL's
// pixels, origin top-left with y down.
#include "platform/core/math.h"
#include "platform/core/bounds.h"

namespace sb {

struct ViewTransform {
  Vec2 center;                   // world point at the middle of the view
  float orthographicSize = 5;    // half the view height in world units
  int width = 1, height = 1;     // pixels

  float PixelsPerUnit() const { return static_cast<float>(height) / (2.f * orthographicSize); }
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToTarget(Vec2 world) const;
  Bounds WorldView() const;
};

}  // namespace sb
