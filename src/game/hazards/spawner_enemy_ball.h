#pragma once
// Keeps a stream of enemy balls going: releases the templates of its list one at a time, in
// list order and over again, through the object pool.
#include <memory>
#include <vector>

#include "platform/scene/fields.h"
#include "platform/scene/object_template.h"

namespace game {

class SpawnerEnemyBall : public sb::Component {
 public:
  std::vector<std::shared_ptr<const sb::ObjectTemplate>> m_list_spawn;
  float m_time_spawn = 3;

  static void Fields(sb::FieldList<SpawnerEnemyBall>& f) {
    f("m_list_spawn", &SpawnerEnemyBall::m_list_spawn)("m_time_spawn", &SpawnerEnemyBall::m_time_spawn);
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  sb::Task Spawn();
};

}  // namespace game
