#pragma once
// Advances every enabled animator once a frame, after the timed tasks, and keeps the
// operations that animation events call.
#include <vector>

#include "platform/anim/animation_events.h"
#include "platform/core/system.h"

namespace sb {

class Animator;
class Engine;

class AnimationSystem : public System {
 public:
  explicit AnimationSystem(Engine& engine) : m_engine(engine) {}
  AnimationEvents& Events() { return m_events; }

  void AfterTasks() override;

 private:
  friend class Animator;
  void Add(Animator* animator);
  void Remove(Animator* animator);

  Engine& m_engine;
  AnimationEvents m_events;
  std::vector<Animator*> m_animators;  // null where one left during a pass
  bool m_advancing = false;
};

// Registers the Animator component, the controller loader and the animation system.
void AddAnimationSystem(Engine& engine);

}  // namespace sb
