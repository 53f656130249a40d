#pragma once
// Checks of authored values that would otherwise break a level quietly (a camera sized to NaN):
// they stop the load with the scene, the object and the field named.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/core/number_text.h"
#include "platform/engine/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace game {

inline std::string AuthoringPlace(const sb::Component& c) {
  return "scene \"" + c.engine().scenes().ActiveSceneName() + "\", " + c.gameObject().Path() + ": " + c.TypeName();
}

[[noreturn]] inline void FailAuthoring(const sb::Component& c, const std::string& message) {
  throw std::runtime_error(AuthoringPlace(c) + " " + message);
}

inline void RequireAboveZero(const sb::Component& c, const std::string& field, float value) {
  if (!(value > 0))
    throw std::runtime_error(AuthoringPlace(c) + "." + field + " must be above 0, found " + NumberText(value));
}

// A list of templates to release from: empty is allowed (nothing is released) but worth a
// warning at load; an empty entry is an authoring fault.
template <class List>
void CheckReleaseList(const sb::Component& c, const std::string& field, const List& list, const std::string& who) {
  if (list.empty()) c.engine().log().Warning(AuthoringPlace(c) + "." + field + " is empty: the " + who + " releases nothing");
  if (std::find(list.begin(), list.end(), nullptr) != list.end()) FailAuthoring(c, "has an empty entry in " + field);
}

}  // namespace game
