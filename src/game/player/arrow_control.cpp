#include "game/player/arrow_control.h"

#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace game {

namespace {

// Longer drags spread the marks further apart: 0.05 s apart for no drag, 0.5 s from a drag of 8.
float PreviewTimeStep(sb::Vec2 velocity) { return sb::Lerp(0.05f, 0.5f, sb::Clamp01(velocity.Magnitude() * 0.125f)); }

}  // namespace

// A ball template without its marks would fail much later, at the first touch; say so at once.
void ArrowControl::Awake() {
  Direction = {};
  sb::GameObject* arrow = gameObject().Find("Arrow");
  if (!arrow)
    throw std::runtime_error(gameObject().Path() + ": ArrowControl needs a child \"Arrow\" holding the marks");
  for (auto& mark : arrow->Children()) {
    auto* sprite = mark->GetComponent<sb::SpriteRenderer>();
    if (!sprite) throw std::runtime_error(mark->Path() + ": an aim mark needs a SpriteRenderer");
    m_arrows.push_back(mark.get());
    m_spr_arrows.push_back(sprite);
    mark->SetActive(false);
  }
}

void ArrowControl::SetShow(bool value) {
  for (sb::GameObject* mark : m_arrows) mark->SetActive(value);
}

void ArrowControl::SetRed(bool value) {
  const sb::Color color = value ? sb::Color::Red() : sb::Color::White();
  for (sb::SpriteRenderer* sprite : m_spr_arrows) sprite->color = color;
}

void ArrowControl::SetTrajectoryLine(sb::Vec2 pos, sb::Vec2 velocity) {
  const float step = PreviewTimeStep(velocity);
  float t = step;
  for (sb::GameObject* mark : m_arrows) {
    mark->SetPosition(sb::Vec3(CalculatePosition(t, pos, -velocity)));
    t += step;
  }
  Direction = {-velocity.x, -velocity.y, 0};
}

sb::Vec2 ArrowControl::CalculatePosition(float elapsedTime, sb::Vec2 pos, sb::Vec2 velocity) const {
  const sb::Vec2 gravity = engine().Get<sb::Physics2D>().gravity();
  return pos + velocity * elapsedTime + gravity * (elapsedTime * elapsedTime * m_coeficient_physic);
}

}  // namespace game
