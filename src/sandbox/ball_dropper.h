#pragma once
// Sandbox component: drops copies of a ball template from its position, a few at the start
// and one more on every Drop (the sandbox's button calls it).
#include <memory>

#include "platform/scene/component_registry.h"
#include "platform/scene/object_template.h"

namespace sandbox {

class BallDropper : public sb::Component {
 public:
  std::shared_ptr<const sb::ObjectTemplate> ball;
  int startCount = 3;
  float period = 0.7f;
  float spread = 3;  // half the width over which balls fall

  static void Fields(sb::FieldList<BallDropper>& f) {
    f("ball", &BallDropper::ball)("startCount", &BallDropper::startCount)("period", &BallDropper::period)(
        "spread", &BallDropper::spread);
  }
  void Drop();
  int Dropped() const { return m_dropped; }

 protected:
  void Start() override;

 private:
  sb::Task DropAtStart();
  int m_dropped = 0;
};

}  // namespace sandbox
