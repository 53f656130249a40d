#pragma once
// A state machine of clips, loaded by path ("anim/Spike.json") through Resources.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace sb {

// Names of triggers and states are compared by this hash, as game code keeps them.
int32_t AnimatorHash(std::string_view name);

struct AnimatorTransition {
  int to = 0;            // index of the target state
  int32_t trigger = 0;   // taken when this trigger is set ...
  bool atEnd = false;    // ... or when a non-looping clip has played to its end
};

struct AnimatorState {
  std::string name;
  int32_t hash = 0;
  int clip = -1;  // index into clips; -1 is a state without animation
  float speed = 1;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
  std::string file;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<std::string> triggers;
  int defaultState = 0;

  int FindState(int32_t hash) const;  // -1 when absent
  bool HasTrigger(int32_t hash) const;
};

}  // namespace sb
