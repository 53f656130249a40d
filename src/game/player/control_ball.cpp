#include "game/player/control_ball.h"

#include <cmath>
#include <stdexcept>

#include "game/audio/sound_manager.h"
#include "game/core/game_events.h"
#include "platform/input/input.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/engine/singleton.h"
#include "platform/engine/template_access.h"
#include "game/player/arrow_control.h"

namespace game {

namespace {

constexpr float kImpulsePerUnit = 5;
constexpr float kAirborneLaunchSqr = 20;  // stronger upward launches leave the ground
constexpr float kRestSqrSpeed = 0.2f;
constexpr float kImpactSoundSpeed = 70;
constexpr int kRestNoteSteps = 15;  // 0.3 s: the top of a steep flight is still for a step or two

// The drag from `start` to `end`, its length lowered to `cap`.
sb::Vec2 CappedDrag(sb::Vec2 start, sb::Vec2 end, float cap) {
  const sb::Vec2 drag = end - start;
  const float length = drag.Magnitude();
  return length > cap ? drag.Normalized() * cap : drag;
}

}  // namespace

void ControlBall::Awake() {
  m_rbd_ball = GetComponent<sb::Rigidbody2D>();
  m_arrow_control = GetComponent<ArrowControl>();
  if (!m_rbd_ball || !m_arrow_control)
    throw std::runtime_error(gameObject().Path() + ": ControlBall needs a Rigidbody2D and an ArrowControl beside it");
  m_linear_drag = m_rbd_ball->linearDrag;
  m_scale_arrow = m_scale_arrow * static_cast<float>(engine().Get<sb::Input>().ScreenWidth()) / 480;
}

void ControlBall::OnEnable() {
  engine().events().AddListener(events::kDisableControl, this, &ControlBall::DisableControl);
  engine().events().AddListener(events::kEnableControl, this, &ControlBall::EnableControl);
  m_arrow_control->SetShow(false);
  m_rbd_ball->SetVelocity({0, 0});
}

// Deactivation (a death) ends the rest check's task, so its running mark goes with it. It also
// ends the ball's contacts without an exit notice to the ball, so the ground object and its
// braking drag would otherwise outlive it and slow the respawned ball. The finger on the
// screen now belongs to the panel that follows.
void ControlBall::OnDisable() {
  engine().events().RemoveListener(events::kDisableControl, this, &ControlBall::DisableControl);
  engine().events().RemoveListener(events::kEnableControl, this, &ControlBall::EnableControl);
  m_timer_check_stop = false;
  m_touch_followed = false;
  m_still_steps = 0;
  ForgetGroundObject();
}

sb::Vec3 ControlBall::ScaledTouchPosition(const sb::Touch& touch) const {
  return {touch.position.x / m_scale_arrow, touch.position.y / m_scale_arrow, 0};
}

void ControlBall::Update() {
  const sb::Input& input = engine().Get<sb::Input>();
  if (!m_is_emable_control || input.TouchCount() == 0) return;
  // A second finger: the anchor follows the drag, so only the last frame's move counts.
  if (input.TouchCount() > 1) m_mouse_start = m_mouse_end;
  const sb::Touch& touch = input.GetTouch(0);
  if (touch.phase == sb::TouchPhase::Began) {
    m_mouse_start = ScaledTouchPosition(touch);
    m_arrow_control->SetShow(true);
    m_touch_followed = true;
  }
  // A finger that went down while control was off (the press of a replay button) is no drag:
  // its release would launch the ball with the last launch of the previous try.
  if (!m_touch_followed) return;
  const float drag = touch.phase == sb::TouchPhase::Ended ? Release() : Aim(touch);
  m_rbd_ball->SetDrag(drag);
}

// An airborne ball ignores the release. Returns the drag the body gets.
float ControlBall::Release() {
  m_arrow_control->SetShow(false);
  if (m_grounded_on) m_mouse_button_up = true;
  return m_linear_drag;
}

float ControlBall::Aim(const sb::Touch& touch) {
  m_mouse_end = ScaledTouchPosition(touch);
  const sb::Vec2 drag = CappedDrag(m_mouse_start, m_mouse_end, m_max_power);
  m_arrow_control->SetTrajectoryLine(gameObject().Position(), drag);
  m_direction = -drag;
  // A ball just launched into the air still touches its ground for a step or two: a finger
  // then must not brake the flight it was given.
  return m_grounded_on && OnGroundObject() ? m_break_drag : m_linear_drag;
}

bool ControlBall::OnGroundObject() const {
  return m_ground_object && engine().world().IsAlive(m_ground_object, m_ground_object_id);
}

void ControlBall::FixedUpdate() {
  LaunchIfArmed();
  WatchForRest();
}

// Only the first physics step after the release launches.
void ControlBall::LaunchIfArmed() {
  if (!m_mouse_button_up) return;
  m_rbd_ball->AddForce(sb::Vec2(m_direction) * kImpulsePerUnit, sb::ForceMode2D::Impulse);
  m_mouse_button_up = false;
  // Weak, sideways and downward launches keep the ball grounded: it may be launched again.
  if (sb::Vec2(m_direction).SqrMagnitude() > kAirborneLaunchSqr && m_direction.y > 0) {
    m_grounded_on = false;
    m_arrow_control->SetRed(true);
  }
}

// A ball that lies almost still in the air (wedged, or on a slope that faces down) may be
// launched again after a second.
void ControlBall::WatchForRest() {
  const bool resting = m_rbd_ball->velocity().SqrMagnitude() < kRestSqrSpeed;
  CountStillSteps(resting);
  if (resting && !m_grounded_on) {
    if (m_timer_check_stop) return;
    if (m_coroutinw_check_stop) StopTask(m_coroutinw_check_stop);
    m_timer_check_stop = true;
    m_coroutinw_check_stop = StartTask("CheckStopBall", CheckStopBall());
    return;
  }
  if (m_timer_check_stop) StopTask(m_coroutinw_check_stop);
  m_timer_check_stop = false;
}

// The note comes once the ball has lain still for a moment; none inside the portal, where
// the ball is still but no longer the player's.
void ControlBall::CountStillSteps(bool resting) {
  m_still_steps = resting ? m_still_steps + 1 : 0;
  if (m_still_steps == kRestNoteSteps && m_is_emable_control) NoteRest();
}

void ControlBall::NoteRest() const {
  sb::EventBus& events = engine().events();
  if (!events.Noting()) return;
  const sb::Vec3 at = gameObject().Position();
  auto rounded = [](float v) { return std::round(static_cast<double>(v) * 1000) / 1000; };
  events.Note({{"rest", {{"at", {rounded(at.x), rounded(at.y)}}, {"grounded", m_grounded_on}}}});
}

sb::Task ControlBall::CheckStopBall() {
  co_await sb::WaitSeconds(1);
  m_grounded_on = true;
  m_arrow_control->SetRed(false);
  if (m_is_emable_control) NoteRest();
}

void ControlBall::OnCollisionEnter2D(const sb::Collision2D& collision) {
  LandOnUpwardContact(collision);
  PlayImpact(collision);
}

// Walls (normal y exactly 0) count as ground; ceilings do not.
void ControlBall::LandOnUpwardContact(const sb::Collision2D& collision) {
  for (const sb::ContactPoint2D& contact : collision.Contacts()) {
    if (contact.normal.y < 0) continue;
    m_grounded_on = true;
    m_arrow_control->SetRed(false);
    m_ground_object = collision.gameObject;
    m_ground_object_id = collision.gameObject ? collision.gameObject->Id() : 0;
    return;
  }
}

// The pitch rises with the impact speed; every impact loud enough to be heard is above 1.
void ControlBall::PlayImpact(const sb::Collision2D& collision) {
  const float speed = collision.relativeVelocity.Magnitude();
  if (speed <= kImpactSoundSpeed) return;
  if (auto* sound = sb::Singleton<SoundManager>(engine())) sound->PlaySound("Puzzle_fall", 0.3f + 0.01f * speed);
  if (m_anim_sparcles && collision.contactCount > 0) {
    const sb::Vec2 at = collision.contacts[0].point;
    sb::SpawnAsAuthored(engine(), *m_anim_sparcles, {at.x, at.y, 0});
  }
}

void ControlBall::OnCollisionExit2D(const sb::Collision2D& collision) {
  if (m_ground_object && m_ground_object == collision.gameObject) ForgetGroundObject();
}

void ControlBall::ForgetGroundObject() {
  m_ground_object = nullptr;
  m_ground_object_id = 0;
  m_rbd_ball->SetDrag(m_linear_drag);
}

void ControlBall::DisableControl() {
  m_mouse_button_up = false;
  m_is_emable_control = false;
  m_touch_followed = false;
  m_arrow_control->SetShow(false);
}

void ControlBall::EnableControl() { m_is_emable_control = true; }

}  // namespace game
