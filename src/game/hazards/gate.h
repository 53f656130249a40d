#pragma once
// A sliding bar with a gear wheel. The bar's place in the scene is the closed place; open is
// the same place mirrored in x. Changing `Lock` slides the bar there while the wheel turns.
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace game {

class Gate : public sb::Component {
 public:
  bool Lock() const { return m_is_lock; }
  void SetLock(bool lock);
  void GateUpdate();
  void ImmediatelyLock();
  void ImmediatelyUnLock();

  sb::Vec3 m_lock_position;
  sb::Vec3 m_unlock_position;
  sb::GameObject* m_gear = nullptr;
  sb::GameObject* m_gate = nullptr;
  bool m_is_lock = true;

 protected:
  void Awake() override;

 private:
  sb::Task coroutineGateLock();
  void JumpTo(bool lock);
};

}  // namespace game
