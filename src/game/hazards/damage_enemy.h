#pragma once
// How a released enemy ball ends: a burst where it was, and back to the object pool. A
// replay ("Restart") returns it quietly: the replayed ball meets only the spawners' new ones.
#include <memory>

#include "platform/scene/fields.h"
#include "platform/scene/object_template.h"

namespace game {

class DamageEnemy : public sb::Component {
 public:
  std::shared_ptr<const sb::ObjectTemplate> m_anim_destory;

  static void Fields(sb::FieldList<DamageEnemy>& f) { f("m_anim_destory", &DamageEnemy::m_anim_destory); }

  void Damage();
  void Restart();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
