#pragma once
// The exit portal: the ball entering its trigger circle loses its touch control and its
// gravity, is pulled straight to the centre at a constant speed while its picture shrinks,
// and 1.5 seconds later the level is finished ("Finish"). A replay gives the ball back.
#include <cstdint>

#include "platform/scene/fields.h"

namespace sb {
class CircleCollider2D;
class Rigidbody2D;
}  // namespace sb

namespace game {

class PlayerImageScale;

class Portal : public sb::Component {
 public:
  static constexpr float kEndLevelSeconds = 1.5f;

  float m_gravity_factor = 1;  // pull speed, units per second
  sb::CircleCollider2D* m_body = nullptr;
  sb::Rigidbody2D* m_player = nullptr;  // the held ball; none while idle
  PlayerImageScale* m_pl_image_scale = nullptr;
  bool m_is_end_level = false;
  float m_gravity_scale_player = 9;

  static void Fields(sb::FieldList<Portal>& f) { f("m_gravity_factor", &Portal::m_gravity_factor); }

  // "Restart": a held ball gets its look, gravity and control back; a pending finish is dropped.
  void Restart();
  bool HoldsBall() const { return m_player != nullptr; }

  void OnTriggerEnter2D(sb::Collider2D& other) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  sb::Task EndLevel();
  void Hold(sb::Rigidbody2D& body);
  void LetGo();
  bool HeldBallIsGone() const;

  uint64_t m_player_object_id = 0;
  sb::TaskHandle m_end_level;
};

}  // namespace game
