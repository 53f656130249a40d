#pragma once
// Sways a tree from its foot between two angles about its rest angle, easing in and out,
// pausing briefly at each end; trees start at random moments so a forest is never in step.
#include "platform/scene/fields.h"

namespace game {

class ShakingTrees : public sb::Component {
 public:
  float m_min_amgle = -6;  // degrees from the rest angle
  float m_max_amgle = 6;
  float m_speed_time = 2;  // seconds per swing
  float m_stop_time = 0.1f;
  float m_begin_rotation = 0;  // rest angle, 0 to 360
  bool m_dir_left = false;

  static void Fields(sb::FieldList<ShakingTrees>& f) {
    f("m_min_amgle", &ShakingTrees::m_min_amgle)("m_max_amgle", &ShakingTrees::m_max_amgle)(
        "m_speed_time", &ShakingTrees::m_speed_time)("m_stop_time", &ShakingTrees::m_stop_time);
  }

 protected:
  void Start() override;

 private:
  sb::Task Shaking();
};

}  // namespace game
