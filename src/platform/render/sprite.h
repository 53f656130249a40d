#pragma once
// A sprite: a region of a texture with its pivot and scale. Scene data names a sprite by its
// image path ("sprites/balls/PlayerBall_v3.png"); assets/sprites/sprites.json gives each
// image's pixels per unit and pivot (docs/engine/render.md).
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/bounds.h"
#include "platform/render/texture.h"

namespace sb {

// Texture pixels, origin top-left as in the image file.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

// Edges kept unstretched when the canvas draws the sprite in nine slices, in texture pixels.
struct SpriteBorder {
  float left = 0, top = 0, right = 0, bottom = 0;
};

struct Sprite {
  std::string path;
  std::shared_ptr<const Texture> texture;
  PixelRect rect;
  Vec2 pivot{0.5f, 0.5f};  // fraction of the rect, from its bottom-left corner
  float pixelsPerUnit = 40;
  SpriteBorder border;

  // Size in world units at scale 1.
  Vec2 Size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  // Box around the pivot (the object's origin), in world units at scale 1.
  Bounds LocalBounds() const {
    Vec2 size = Size();
    return {{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y}, size * 0.5f};
  }
};

}  // namespace sb
