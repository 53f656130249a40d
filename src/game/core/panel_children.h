#pragma once
// The children a panel finds by path when it is made. A missing one is an authoring fault
// of the scene: the load stops with the scene, the panel and the path named, rather than a
// panel that shows half its controls.
#include <string>

#include "game/core/authoring_check.h"

namespace game {

inline sb::GameObject& RequireChild(const sb::Component& panel, const std::string& path) {
  sb::GameObject* child = panel.gameObject().Find(path);
  if (!child) FailAuthoring(panel, "has no child \"" + path + "\"");
  return *child;
}

template <class T>
T& RequireChild(const sb::Component& panel, const std::string& path, const char* kind) {
  T* widget = RequireChild(panel, path).GetComponent<T>();
  if (!widget) FailAuthoring(panel, "needs a " + std::string(kind) + " on its child \"" + path + "\"");
  return *widget;
}

}  // namespace game
