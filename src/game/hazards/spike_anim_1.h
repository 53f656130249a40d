#pragma once
// A spike that kicks out on a timer: after `m_start_time`, then every `m_time` seconds of
// rest, it sets the animation trigger "Kick"; the kick animation calls KickEnd when it ends.
#include <cstdint>

#include "platform/scene/fields.h"

namespace sb {
class Animator;
}

namespace game {

class SpikeAnim_1 : public sb::Component {
 public:
  float m_start_time = 0;  // puts spikes out of step
  float m_time = 1;        // rest before each kick

  static void Fields(sb::FieldList<SpikeAnim_1>& f) {
    f("m_start_time", &SpikeAnim_1::m_start_time)("m_time", &SpikeAnim_1::m_time);
  }

  void KickEnd();

 protected:
  void Awake() override;
  void Start() override;

 private:
  sb::Task StartTime();
  sb::Task Kick();

  sb::Animator* m_animator = nullptr;
  int32_t m_kick_hash = 0;
};

}  // namespace game
