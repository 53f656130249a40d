/*
 * Hashes names with 32-bit FNV-1a and finds states and triggers by that hash; states carry theirs
 * ready-made, while HasTrigger hashes the trigger names again on each call until one matches.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

namespace sb {

int32_t AnimatorHash(std::string_view name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

int AnimatorController::FindState(int32_t hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].hash == hash) return static_cast<int>(i);
  return -1;
}

bool AnimatorController::HasTrigger(int32_t hash) const {
  return std::any_of(triggers.begin(), triggers.end(), [hash](const std::string& t) { return AnimatorHash(t) == hash; });
}

}  // namespace sb
