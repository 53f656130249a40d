#pragma once
// What a world renderer draws with: the camera's view and the quad batch.
#include <array>

#include "platform/core/math.h"
#include "platform/render/quad_batch.h"
#include "platform/render/view_transform.h"

namespace sb {

class Texture;

class DrawContext {
 public:
  DrawContext(const ViewTransform& view, QuadBatch& batch) : m_view(view), m_batch(batch) {}
  const ViewTransform& View() const { return m_view; }
  // A quad given by world corners (in order around it) with texture coordinates 0..1;
  // `repeated`: one of the copies of a picture repeated over an area.
  void DrawWorldQuad(const Texture* texture, const std::array<Vec2, 4>& world, const std::array<Vec2, 4>& uv,
                     const std::array<Color, 4>& colors, bool repeated = false);
  // The same quad with corners already in target pixels.
  void DrawTargetQuad(const Texture* texture, const std::array<Vec2, 4>& pixels, const std::array<Vec2, 4>& uv,
                      const std::array<Color, 4>& colors, bool repeated = false);

 private:
  const ViewTransform& m_view;
  QuadBatch& m_batch;
};

}  // namespace sb
