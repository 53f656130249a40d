#pragma once
// Adds a component through the registry, so that it has its type and can be copied with
// its object like any component from scene data.
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/engine/engine.h"
#include "platform/core/type_name.h"

namespace sb {

template <class C>
C& AddRegistered(Engine& engine, GameObject& object) {
  const ComponentType* type = engine.registry().Find(typeid(C));
  if (!type) throw std::logic_error(ReadableTypeName(typeid(C)) + " is not registered");
  return *static_cast<C*>(object.AddComponent(engine.registry().Create(*type)));
}

// The object's component of that type, added when it has none.
template <class C>
C& GetOrAddRegistered(Engine& engine, GameObject& object) {
  if (C* existing = object.GetComponent<C>()) return *existing;
  return AddRegistered<C>(engine, object);
}

}  // namespace sb
