#pragma once
// The ball's one way to die: every hazard that kills the ball calls Damage.
#include <memory>

#include "platform/scene/fields.h"
#include "platform/scene/object_template.h"

namespace game {

class DamagePlayer : public sb::Component {
 public:
  std::shared_ptr<const sb::ObjectTemplate> m_anim_destory;  // effect left where the ball dies

  static void Fields(sb::FieldList<DamagePlayer>& f) { f("m_anim_destory", &DamagePlayer::m_anim_destory); }

  // Effect, "DestroyPlayer", deactivation, then the sound. Two hazards may hit the ball in
  // the same physics step; only the first call finds it active and acts.
  void Damage();
};

}  // namespace game
