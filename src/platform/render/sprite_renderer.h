#pragma once
// Draws a sprite at its object's transform. Tiled mode repeats the sprite over `size`
// (backgrounds); `textureOffset` shifts the picture inside its area and wraps around, in
// fractions of the sprite (scrolling backgrounds).
#include <memory>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/render/look_targets.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/sprite.h"
#include "platform/scene/enum_names.h"
#include "platform/scene/fields.h"

namespace sb {

enum class SpriteDrawMode { Simple, Tiled };
template <>
struct EnumNames<SpriteDrawMode> {
  static constexpr std::pair<const char*, SpriteDrawMode> values[] = {{"simple", SpriteDrawMode::Simple},
                                                                      {"tiled", SpriteDrawMode::Tiled}};
};

class SpriteRenderer : public Renderer2D, public ColorTarget, public SpriteTarget {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // world units at scale 1, used in tiled mode
  Vec2 textureOffset;

  static void Fields(FieldList<SpriteRenderer>& f) {
    f("sprite", &SpriteRenderer::sprite)("color", &SpriteRenderer::color)(
        "sortingOrder", &SpriteRenderer::sortingOrder)("flipX", &SpriteRenderer::flipX)(
        "flipY", &SpriteRenderer::flipY)("drawMode", &SpriteRenderer::drawMode)("size", &SpriteRenderer::size)(
        "textureOffset", &SpriteRenderer::textureOffset);
  }

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  void SetSprite(std::shared_ptr<const Sprite> s) override { sprite = std::move(s); }

  // The drawn area before the object's transform: the sprite's box, or `size` when tiled.
  Bounds LocalBounds() const;
  // The world box around the drawn area after the object's position, rotation and scale.
  Bounds WorldBounds() const;
  void Render(DrawContext& context) override;

 private:
  // A stretch along one axis of the drawn area that shows one piece of the sprite.
  struct Span {
    float from, to;      // fraction of the area
    float uvFrom, uvTo;  // fraction of the sprite
  };
  static void SplitAxis(float repeats, float offset, std::vector<Span>& out);
  std::vector<Span> m_spansX, m_spansY;  // reused each frame
};

}  // namespace sb
