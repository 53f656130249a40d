#pragma once
// Releases a shooting star now and then: a random template of its list, taken from the pool
// at the creator's place and turned a random angle.
#include <memory>
#include <vector>

#include "platform/scene/fields.h"
#include "platform/scene/object_template.h"

namespace game {

class FallingStarCreator : public sb::Component {
 public:
  std::vector<std::shared_ptr<const sb::ObjectTemplate>> m_spawn_object;  // empty: nothing is released
  float m_angle_min = 90;  // degrees about z: 90 flies left, 180 down
  float m_angle_max = 180;
  float m_min_time = 3;  // seconds between releases
  float m_max_time = 12;

  static void Fields(sb::FieldList<FallingStarCreator>& f) {
    f("m_spawn_object", &FallingStarCreator::m_spawn_object)("m_angle_min", &FallingStarCreator::m_angle_min)(
        "m_angle_max", &FallingStarCreator::m_angle_max)("m_min_time", &FallingStarCreator::m_min_time)(
        "m_max_time", &FallingStarCreator::m_max_time);
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  sb::Task Spawn();
};

}  // namespace game
