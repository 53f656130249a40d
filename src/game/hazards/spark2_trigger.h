#pragma once
// A spark trap: the ball entering its area hides it ("Hide") and drops a spark; the trap
// shows itself again ("Show") `m_time_show` seconds later.
#include <cstdint>
#include <memory>

#include "platform/scene/fields.h"
#include "platform/scene/object_template.h"

namespace sb {
class Animator;
}

namespace game {

class Spark2Trigger : public sb::Component {
 public:
  float m_time_show = 5;
  std::shared_ptr<const sb::ObjectTemplate> m_spark_2;  // none: the trap only hides

  static void Fields(sb::FieldList<Spark2Trigger>& f) {
    f("m_time_show", &Spark2Trigger::m_time_show)("m_spark_2", &Spark2Trigger::m_spark_2);
  }

  void OnTriggerEnter2D(sb::Collider2D& other) override;

 protected:
  void Awake() override;

 private:
  sb::Task Show();

  sb::Animator* m_animator = nullptr;
  int32_t m_hide_hash = 0;
  int32_t m_show_hash = 0;
};

}  // namespace game
