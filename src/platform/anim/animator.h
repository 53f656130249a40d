#pragma once
// Plays an animator controller on its object: one state at a time, switched by triggers, by
// Play(), or when a clip ends. Advances after the timed tasks, in scaled time or, for panels
// that move while the game is paused, in unscaled time. Each enable starts over in the
// default state with no trigger set.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/scene/component.h"
#include "platform/scene/enum_names.h"
#include "platform/scene/fields.h"

namespace sb {

class ColorTarget;
class SpriteTarget;

enum class AnimatorUpdateMode { Normal, UnscaledTime };
template <>
struct EnumNames<AnimatorUpdateMode> {
  static constexpr std::pair<const char*, AnimatorUpdateMode> values[] = {
      {"normal", AnimatorUpdateMode::Normal}, {"unscaledTime", AnimatorUpdateMode::UnscaledTime}};
};

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  static void Fields(FieldList<Animator>& f) {
    f("controller", &Animator::controller)("speed", &Animator::speed)("updateMode", &Animator::updateMode);
  }
  static int32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

  // A trigger stays set until a transition takes it or it is reset.
  void SetTrigger(std::string_view name) { SetTrigger(AnimatorHash(name)); }
  void SetTrigger(int32_t hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(AnimatorHash(name)); }
  void ResetTrigger(int32_t hash);
  bool IsTriggerSet(std::string_view name) const;
  // Enters the state from its start (again, if it is the current one).
  void Play(std::string_view state) { Play(AnimatorHash(state)); }
  void Play(int32_t stateHash);

  // Empty when there is no controller.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view name) const;
  // Passes of the current clip so far: 0.5 is half way; a looping clip goes past 1.
  float NormalizedTime() const;

  // One step of the animation by dt seconds (before the speeds); the animation system calls it.
  void Advance(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Binding {
    GameObject* object = nullptr;
    ColorTarget* color = nullptr;
    SpriteTarget* sprite = nullptr;
  };
  const AnimationClip* CurrentClip() const;
  void Enter(int state);
  bool TakeTriggeredTransition();
  bool TakeEndTransition();
  void FireEvents(float from, float to, bool includeFrom);
  void ApplyPose(float clipTime);
  void Bind();
  void ApplyTrack(const Track& track, const Binding& binding, float clipTime);

  int m_state = -1;
  float m_time = 0;        // seconds into the state (before wrapping a loop)
  bool m_fresh = true;     // events at time 0 are still due
  uint64_t m_entries = 0;  // counts state entries, so event calls can tell a state change
  std::vector<int32_t> m_setTriggers;
  std::vector<Binding> m_bindings;  // one per track of the current clip
};

}  // namespace sb
