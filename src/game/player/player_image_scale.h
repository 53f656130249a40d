#pragma once
// Lets the exit portal shrink the ball's picture while it draws the ball in, and restore it.
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace game {

class PlayerImageScale : public sb::Component {
 public:
  void ResetScale();
  // Scales the picture by curr_mag / max_mag; at or above max_mag it has its normal scale.
  void SetScale(float curr_mag, float max_mag);

 protected:
  void Awake() override;

 private:
  sb::GameObject* m_image = nullptr;  // the child "Image"
  sb::Vec3 m_scale;                   // its normal scale
};

}  // namespace game
