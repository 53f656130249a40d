#include "game/level/scroll_background.h"

#include "platform/engine/engine.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_builder.h"

namespace game {

float ScrollBackground::getWidth() const { return m_renderer ? m_renderer->WorldBounds().Size().x : 0; }

// The copy leaves this component behind, or it would copy itself again. It sits one picture
// to the right in this object's own units, so a scaled strip shows no gap either.
void ScrollBackground::Start() {
  initPos = gameObject().LocalPosition().x;
  m_renderer = GetComponent<sb::SpriteRenderer>();
  const float width = m_renderer ? m_renderer->LocalBounds().Size().x : 0;
  sb::GameObject* copy =
      sb::Instantiate(gameObject(), gameObject().Position(), gameObject().Rotation(), &gameObject(), &typeid(ScrollBackground));
  copy->SetLocalPosition({width, 0, 0});
  copy->SetLocalRotation(0);
  copy->SetLocalScale({1, 1, 1});
}

void ScrollBackground::FixedUpdate() {
  if (!target) return;
  const float vx = target->velocity().x;
  const sb::Vec2 step = gameObject().Right() * (-vx * speed * engine().time().DeltaTime());
  gameObject().SetPosition(gameObject().Position() + sb::Vec3(step));
  const float width = getWidth();
  const sb::Vec3 local = gameObject().LocalPosition();
  const sb::Vec2 back = gameObject().Right() * width;
  if (vx > 0 && initPos - local.x > width) gameObject().SetPosition(gameObject().Position() + sb::Vec3(back));
  if (vx <= 0 && initPos - local.x < 0) gameObject().SetPosition(gameObject().Position() + sb::Vec3(-back));
}

}  // namespace game
