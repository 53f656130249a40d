#pragma once
// A picture on the canvas: a sprite stretched over the rect (or fitted inside it, keeping its
// proportions), tinted by `color`; without a sprite, a plain rect of that colour. A sliced
// image keeps its sprite's border (one canvas unit per texture pixel, as the UI art is drawn
// for the reference screen) and stretches only the middle. Turning the component off
// (SetEnabled) hides it and lets touches through.
#include <memory>

#include "platform/render/look_targets.h"
#include "platform/render/sprite.h"
#include "platform/scene/enum_names.h"
#include "platform/ui/graphic.h"

namespace sb {

enum class ImageDrawMode { Simple, Sliced };

template <>
struct EnumNames<ImageDrawMode> {
  static constexpr std::pair<const char*, ImageDrawMode> values[] = {{"simple", ImageDrawMode::Simple},
                                                                 {"sliced", ImageDrawMode::Sliced}};
};

class Image : public Graphic, public SpriteTarget {
 public:
  std::shared_ptr<const Sprite> sprite;
  ImageDrawMode drawMode = ImageDrawMode::Simple;
  bool preserveAspect = false;  // simple images only

  static void Fields(FieldList<Image>& f) {
    GraphicFields(f);
    f("sprite", &Image::sprite)("drawMode", &Image::drawMode)("preserveAspect", &Image::preserveAspect);
  }

  void SetSprite(std::shared_ptr<const Sprite> s) override { sprite = std::move(s); }
  // The drawn area: the rect, or the sprite's shape fitted inside it.
  Bounds DrawnRect(const CanvasScaler& scaler) const;
  void Paint(UiPainter& painter) override;
};

}  // namespace sb
