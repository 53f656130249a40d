#pragma once
// The spark a trap drops: a falling body that destroys the ball on contact and bursts on the
// first solid thing it meets after its first 0.1 s, going back to the pool. One that meets
// nothing goes back when its life runs out, and every one goes back on a replay ("Restart").
#include <memory>

#include "platform/scene/fields.h"
#include "platform/scene/object_template.h"

namespace game {

class Spark2 : public sb::Component {
 public:
  std::shared_ptr<const sb::ObjectTemplate> m_explosion;  // burst left where the spark ends
  bool m_is_imortal = true;

  static void Fields(sb::FieldList<Spark2>& f) { f("m_explosion", &Spark2::m_explosion); }

  static constexpr double kLifeSeconds = 5;

  void OnTriggerEnter2D(sb::Collider2D& other) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  sb::Task DisableImortal();
  sb::Task LifeOut();
  void ReturnQuietly();
};

}  // namespace game
