#pragma once
// Operations that animation events may call, by component type and name. Game components
// expose theirs once at start:
//   AddAnimationEvent<SpikeAnim_1>(engine, "KickEnd", &SpikeAnim_1::KickEnd);
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <utility>

#include <typeinfo>

#include "platform/scene/component.h"

namespace sb {

class Engine;
class GameObject;

class AnimationEvents {
 public:
  void Add(std::type_index type, std::string name, std::function<void(Component&)> operation);
  // Calls the operation on every component of the object that has one by that name;
  // returns how many were called.
  int Call(GameObject& object, const std::string& name) const;

 private:
  std::map<std::pair<std::type_index, std::string>, std::function<void(Component&)>> m_operations;
};

AnimationEvents& AnimationEventsOf(Engine& engine);

template <class C, class Owner>
  requires std::is_base_of_v<Owner, C> && std::is_base_of_v<Component, C>
void AddAnimationEvent(Engine& engine, std::string name, void (Owner::*operation)()) {
  AnimationEventsOf(engine).Add(typeid(C), std::move(name),
                                [operation](Component& c) { (static_cast<C&>(c).*operation)(); });
}

}  // namespace sb
