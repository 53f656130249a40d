/*
 * Advances the enabled animators once per pass, each in scaled or unscaled time by its own mode.
 * Animators add and remove themselves as they are enabled and disabled, which an animation event
 * can cause in the middle of a pass.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/controller_reader.h"
#include "platform/engine/engine.h"

namespace sb {

AnimationEvents& AnimationEventsOf(Engine& engine) { return engine.Get<AnimationSystem>().Events(); }

void AnimationSystem::AfterTasks() {
  m_advancing = true;
  const Time& time = m_engine.time();
  // By index: an animation event may enable more animators, which join this pass.
  for (size_t i = 0; i < m_animators.size(); ++i)
    if (Animator* a = m_animators[i])
      a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
  m_advancing = false;
  std::erase(m_animators, nullptr);
}

void AnimationSystem::Add(Animator* animator) { m_animators.push_back(animator); }

void AnimationSystem::Remove(Animator* animator) {
  auto it = std::find(m_animators.begin(), m_animators.end(), animator);
  if (it == m_animators.end()) return;
  // Erasing now would shift the later animators down and make the running loop skip one; the null
  // is swept out after the pass.
  if (m_advancing) *it = nullptr;
  else m_animators.erase(it);
}

void AddAnimationSystem(Engine& engine) {
  // Added first because an Animator fetches this system when it is enabled.
  engine.AddSystem(std::make_unique<AnimationSystem>(engine));
  engine.registry().Register<Animator>("Animator");
  RegisterAnimatorControllerLoader(engine);
}

}  // namespace sb
