#pragma once
// The aim arrow: a row of marks along the path the ball would fly if released now, white
// while the ball may be launched, red while it is in the air. Keeps the latest aim, which
// the follow camera reads to look ahead.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace sb {
class SpriteRenderer;
}

namespace game {

class ArrowControl : public sb::Component {
 public:
  // The preview is drawn with less gravity than free fall; the launch feels right with it.
  static constexpr float m_coeficient_physic = 0.266f;
  sb::Vec3 Direction;  // the aim of the latest preview, depth 0

  void SetShow(bool value);
  void SetRed(bool value);
  // Places the marks along the path opposite to `velocity` (the drag), from `pos`.
  void SetTrajectoryLine(sb::Vec2 pos, sb::Vec2 velocity);
  sb::Vec2 CalculatePosition(float elapsedTime, sb::Vec2 pos, sb::Vec2 velocity) const;

 protected:
  void Awake() override;

 private:
  std::vector<sb::GameObject*> m_arrows;  // the children of "Arrow", in order along the path
  std::vector<sb::SpriteRenderer*> m_spr_arrows;
};

}  // namespace game
