#pragma once
// The single shared instance of a component class: found in the running world or made on
// an object of its own, and kept across scene loads. Yields nothing once quitting began.
#include "platform/engine/engine.h"
#include "platform/core/type_name.h"

namespace sb {

template <class T>
T* Singleton(Engine& engine) {
  if (engine.IsQuitting()) return nullptr;
  World& world = engine.world();
  if (T* found = world.FindComponent<T>(true)) {
    if (!world.IsPersistent(&found->gameObject())) world.MarkPersistent(&found->gameObject());
    return found;
  }
  const ComponentType* type = engine.registry().Find(typeid(T));
  std::string name = type ? type->name : ReadableTypeName(typeid(T));
  auto object = world.NewDetached("(singleton) " + name);
  T* instance = static_cast<T*>(object->AddComponent(type ? engine.registry().Create(*type) : std::make_unique<T>()));
  GameObject* adopted = world.Adopt(std::move(object));
  world.MarkPersistent(adopted);
  return instance;
}

}  // namespace sb
