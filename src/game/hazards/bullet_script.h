#pragma once
// A bullet: launched once along its right axis, it destroys the ball it touches and bursts on
// the first solid thing after a short protection that lets it leave its gun, or when its life
// runs out. It returns itself to the object pool, and on a replay ("Restart"), so that no
// shot of the run before meets the replayed ball.
#include <memory>

#include "platform/scene/fields.h"
#include "platform/scene/object_template.h"

namespace sb {
class Rigidbody2D;
}

namespace game {

class BulletScript : public sb::Component {
 public:
  float Speed = 5;
  float TimeLeft = 3;
  std::shared_ptr<const sb::ObjectTemplate> AnimExplosion;

  static void Fields(sb::FieldList<BulletScript>& f) {
    f("Speed", &BulletScript::Speed)("TimeLeft", &BulletScript::TimeLeft)("AnimExplosion", &BulletScript::AnimExplosion);
  }

  void OnTriggerEnter2D(sb::Collider2D& other) override;
  void destroy_bullet();
  bool IsImortal() const { return m_is_imortal; }
  void Restart();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  sb::Task DisableImortal();

  sb::Rigidbody2D* m_rb2d = nullptr;
  float m_left_cooldown = 0;
  bool m_is_imortal = true;
  bool m_is_shoot = true;
};

}  // namespace game
