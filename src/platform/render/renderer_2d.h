#pragma once
// Base of everything drawn in the world: joins the render system's list while enabled.
// Drawing order: lower sortingOrder first; within one order, farther z first (greater z is
// farther from the camera); then the order in which renderers were enabled.
#include "platform/scene/component.h"

namespace sb {

class DrawContext;

class Renderer2D : public Component {
 public:
  int sortingOrder = 0;

  virtual void Render(DrawContext& context) = 0;
  // Set by the render system when the renderer joins its list.
  uint64_t EnableSequence() const { return m_enableSequence; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  uint64_t m_enableSequence = 0;
};

}  // namespace sb
