#pragma once
// Canvas units to screen pixels. The canvas is laid out for a 1080 × 1920 portrait screen,
// (0, 0) at its centre. On any screen that whole reference area is shown, as large as it
// fits and centred: on screens wider than 9:16 the height matches and more canvas shows at
// the sides; on narrower (taller) ones the width matches and more shows above and below.
#include "platform/core/math.h"
#include "platform/core/bounds.h"

namespace sb {

struct CanvasScaler {
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  int screenWidth = 1;
  int screenHeight = 1;

  // Screen pixels per canvas unit.
  float Scale() const;
  // Screen points: pixels, origin bottom-left, y up.
  Vec2 CanvasToScreen(Vec2 canvas) const;
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Bounds CanvasToScreen(const Bounds& canvas) const;
  // The canvas units the screen shows: the reference area and what the aspect adds to it.
  Bounds VisibleArea() const;
};

}  // namespace sb
