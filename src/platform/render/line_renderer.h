#pragma once
// A line through two or more world points, its width and colour running from start to end
// along its length. With a sprite, the picture is stretched along the whole line and tinted.
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/sprite.h"
#include "platform/scene/fields.h"

namespace sb {

class LineRenderer : public Renderer2D {
 public:
  std::vector<Vec3> positions{{0, 0, 0}, {1, 0, 0}};
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  std::shared_ptr<const Sprite> sprite;  // null draws a plain line

  static void Fields(FieldList<LineRenderer>& f) {
    f("positions", &LineRenderer::positions)("startWidth", &LineRenderer::startWidth)(
        "endWidth", &LineRenderer::endWidth)("startColor", &LineRenderer::startColor)(
        "endColor", &LineRenderer::endColor)("sprite", &LineRenderer::sprite)(
        "sortingOrder", &LineRenderer::sortingOrder);
  }

  int PositionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);
  // Out-of-range indices are logged and ignored.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void Render(DrawContext& context) override;

 private:
  Vec2 TexCoord(float along, float across) const;
};

}  // namespace sb
