#pragma once
// Turns one finger's touch, drag and release into a launch of the ball, opposite to the drag
// and growing with its length up to a cap. Only a grounded ball may be launched; a strong
// upward launch makes it airborne until it lands on a surface that faces up, or has lain
// still for a second. While the finger is down on a resting ball, the ball brakes. The trace
// notes each time the ball comes to rest where the player may aim again.
#include <cstdint>
#include <memory>

#include "platform/core/math.h"
#include "platform/scene/fields.h"
#include "platform/scene/object_template.h"

namespace sb {
class Rigidbody2D;
struct Touch;
}  // namespace sb

namespace game {

class ArrowControl;

class ControlBall : public sb::Component {
 public:
  float m_max_power = 20;   // cap on the drag length, in scaled touch units
  float m_break_drag = 10;  // body drag while aiming on the ground object
  std::shared_ptr<const sb::ObjectTemplate> m_anim_sparcles;  // spawned on hard impacts
  ArrowControl* m_arrow_control = nullptr;
  sb::Rigidbody2D* m_rbd_ball = nullptr;
  sb::Vec3 m_mouse_start;  // drag anchor, scaled touch units
  sb::Vec3 m_mouse_end;
  bool m_mouse_button_up = false;  // a launch is armed for the next physics step
  sb::Vec3 m_direction;            // the launch: opposite to the drag, capped length
  bool m_is_emable_control = true;
  bool m_grounded_on = false;
  sb::GameObject* m_ground_object = nullptr;  // last object touched with an upward contact
  float m_linear_drag = 0;
  float m_scale_arrow = 12;  // touch pixels per unit on a 480-pixel-wide screen
  bool m_timer_check_stop = false;
  sb::TaskHandle m_coroutinw_check_stop;

  static void Fields(sb::FieldList<ControlBall>& f) {
    f("m_max_power", &ControlBall::m_max_power)("m_break_drag", &ControlBall::m_break_drag)(
        "m_anim_sparcles", &ControlBall::m_anim_sparcles)("m_scale_arrow", &ControlBall::m_scale_arrow);
  }

  void DisableControl();
  void EnableControl();
  sb::Task CheckStopBall();

  void OnCollisionEnter2D(const sb::Collision2D& collision) override;
  void OnCollisionExit2D(const sb::Collision2D& collision) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  sb::Vec3 ScaledTouchPosition(const sb::Touch& touch) const;
  float Release();
  float Aim(const sb::Touch& touch);
  void LaunchIfArmed();
  void WatchForRest();
  void CountStillSteps(bool resting);
  void NoteRest() const;
  void LandOnUpwardContact(const sb::Collision2D& collision);
  void PlayImpact(const sb::Collision2D& collision);
  bool OnGroundObject() const;
  void ForgetGroundObject();

  uint64_t m_ground_object_id = 0;  // tells a destroyed ground object from a new one at its address
  bool m_touch_followed = false;    // the first touch went down while control was on
  int m_still_steps = 0;            // physics steps in a row the ball has lain still
};

}  // namespace game
