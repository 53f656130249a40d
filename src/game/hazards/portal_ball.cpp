#include "game/hazards/portal_ball.h"

#include "game/audio/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/engine/singleton.h"

namespace game {

namespace {

// The entry velocity in this portal's axes, with its part along the right axis made to point
// out of the right side, given in the partner's axes: speed kept, the ball leaves rightwards.
sb::Vec2 CarryVelocity(sb::Vec2 v, const sb::GameObject& from, const sb::GameObject& to) {
  const sb::Vec2 r = from.Right();
  const sb::Vec2 n = sb::Vec2::Dot(v.Normalized(), r) > 0 ? sb::Vec2() : r;
  v -= n * (2 * sb::Vec2::Dot(v, n));
  const sb::Vec2 local{sb::Vec2::Dot(v, r), sb::Vec2::Dot(v, from.Up())};
  return to.Right() * local.x + to.Up() * local.y;
}

}  // namespace

void PortalBall::Awake() { m_point = gameObject().Find("point"); }

void PortalBall::OnTriggerEnter2D(sb::Collider2D& other) {
  if (other.isTrigger || !other.gameObject().CompareTag("Player") || !m_to_portal) return;
  sb::GameObject* exit = m_to_portal->Point();
  if (!exit) return;
  sb::GameObject& ball = other.gameObject();
  ball.SetPosition(exit->Position());
  if (auto* body = ball.GetComponent<sb::Rigidbody2D>())
    body->SetVelocity(CarryVelocity(body->velocity(), gameObject(), m_to_portal->gameObject()));
  if (auto* sound = sb::Singleton<SoundManager>(engine())) sound->PlaySound("PortalMove", 1);
}

}  // namespace game
