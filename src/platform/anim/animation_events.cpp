/*
 * Stores callables by component type and name, and runs the matching ones on an object's
 * components. Adding the same pair again replaces the earlier callable.
 */
#include "platform/anim/animation_events.h"

#include "platform/scene/game_object.h"

namespace sb {

void AnimationEvents::Add(std::type_index type, std::string name, std::function<void(Component&)> operation) {
  m_operations[{type, std::move(name)}] = std::move(operation);
}

int AnimationEvents::Call(GameObject& object, const std::string& name) const {
  int called = 0;
  // By index: an operation may add components to the object.
  for (size_t i = 0; i < object.Components().size(); ++i) {
    Component& component = *object.Components()[i];
    // Looks up the component's exact runtime type, so an operation registered for a base class is
    // not found here.
    auto it = m_operations.find({std::type_index(typeid(component)), name});
    if (it == m_operations.end()) continue;
    it->second(component);
    ++called;
  }
  return called;
}

}  // namespace sb
