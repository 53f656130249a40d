#pragma once
// What animation tracks can set on a drawn thing: the sprite renderer has both, and a UI
// image implements them too, so one animation track works on either.
#include <memory>

#include "platform/core/math.h"

namespace sb {

struct Sprite;

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

class SpriteTarget {
 public:
  virtual ~SpriteTarget() = default;
  virtual void SetSprite(std::shared_ptr<const Sprite> sprite) = 0;
};

}  // namespace sb
