#pragma once
// A star of the sky that twinkles ("twink") at random intervals.
#include "platform/scene/fields.h"

namespace sb {
class Animator;
}

namespace game {

class TwinklingStar : public sb::Component {
 public:
  float m_min_time = 5;  // seconds between twinkles
  float m_max_time = 20;

  static void Fields(sb::FieldList<TwinklingStar>& f) {
    f("m_min_time", &TwinklingStar::m_min_time)("m_max_time", &TwinklingStar::m_max_time);
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  sb::Task Twink();

  sb::Animator* m_animator = nullptr;
};

}  // namespace game
