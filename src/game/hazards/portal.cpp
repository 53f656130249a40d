#include "game/hazards/portal.h"

#include "game/core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "game/player/control_ball.h"
#include "game/player/player_image_scale.h"

namespace game {

namespace {
constexpr float kAtCentre = 0.00001f;
}

void Portal::Awake() { m_body = GetComponent<sb::CircleCollider2D>(); }

void Portal::OnEnable() { engine().events().AddListener(events::kRestart, this, &Portal::Restart); }

void Portal::OnDisable() { engine().events().RemoveListener(events::kRestart, this, &Portal::Restart); }

void Portal::OnTriggerEnter2D(sb::Collider2D& other) {
  if (!other.gameObject().CompareTag("Player") || m_is_end_level) return;
  auto* body = other.gameObject().GetComponent<sb::Rigidbody2D>();
  if (!body) return;
  engine().events().Broadcast(events::kDisableControl);
  m_end_level = StartTask("EndLevel", EndLevel());
  Hold(*body);
}

sb::Task Portal::EndLevel() {
  m_is_end_level = true;
  co_await sb::WaitSeconds(kEndLevelSeconds);
  // A ball destroyed on the way in has not reached the exit; the next step lets go of it.
  if (HeldBallIsGone()) co_return;
  engine().events().Broadcast(events::kFinish);
}

void Portal::Hold(sb::Rigidbody2D& body) {
  m_player = &body;
  m_player_object_id = body.gameObject().Id();
  m_gravity_scale_player = body.gravityScale;
  body.SetGravityScale(0);
  m_pl_image_scale = body.GetComponent<PlayerImageScale>();
}

bool Portal::HeldBallIsGone() const {
  if (!m_player) return false;
  sb::GameObject& ball = m_player->gameObject();
  return !engine().world().IsAlive(&ball, m_player_object_id) || !ball.ActiveInHierarchy();
}

void Portal::FixedUpdate() {
  if (!m_player) return;
  if (HeldBallIsGone()) {
    LetGo();
    return;
  }
  const sb::Vec2 d = sb::Vec2(gameObject().Position()) - sb::Vec2(m_player->gameObject().Position());
  const float distance = d.Magnitude();
  m_player->SetVelocity(distance < kAtCentre ? sb::Vec2() : d / distance * m_gravity_factor);
  if (m_pl_image_scale && m_body) m_pl_image_scale->SetScale(d.SqrMagnitude(), 2 * m_body->radius);
}

// The ball gets back what the portal took. A ball deactivated meanwhile (destroyed in the
// portal) hears no "EnableControl" on the replay, whichever "Restart" listener runs first,
// so its control is switched back on here, to be on when it is brought back.
void Portal::LetGo() {
  StopTask(m_end_level);
  m_is_end_level = false;
  sb::GameObject& ball = m_player->gameObject();
  if (engine().world().IsAlive(&ball, m_player_object_id)) {
    if (m_pl_image_scale) m_pl_image_scale->ResetScale();
    m_player->SetGravityScale(m_gravity_scale_player);
    if (!ball.ActiveInHierarchy())
      if (auto* control = ball.GetComponent<ControlBall>()) control->EnableControl();
  }
  m_player = nullptr;
  m_pl_image_scale = nullptr;
}

void Portal::Restart() {
  if (!m_player) return;
  LetGo();
  engine().events().Broadcast(events::kEnableControl);
}

}  // namespace game
