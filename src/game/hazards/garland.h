#pragma once
// A light garland that plays its three light patterns in turn, one every 10 seconds.
#include <cstdint>

#include "platform/scene/component.h"

namespace sb {
class Animator;
}

namespace game {

class Garland : public sb::Component {
 public:
  int m_curr_param = 1;  // the next pattern: 1 "gr_1", 2 "st_1", 3 "st_2"

 protected:
  void Awake() override;
  void Start() override;

 private:
  sb::Task Blink();

  sb::Animator* m_animator = nullptr;
  int32_t m_gr_1 = 0;
  int32_t m_st_1 = 0;
  int32_t m_st_2 = 0;
};

}  // namespace game
