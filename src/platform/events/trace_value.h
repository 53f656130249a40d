#pragma once
// How event arguments appear in a run's trace: plain values as they are, objects and
// components by their path in the scene, unless their type names itself with a member
// TraceName() (a path alone does not tell apart two stars both called "Star").
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace sb {

class GameObject;
class Component;
nlohmann::json TraceObject(const GameObject* object);
nlohmann::json TraceObject(const Component* component);

template <class T>
nlohmann::json TraceValue(const T& value) {
  using V = std::remove_cvref_t<T>;
  if constexpr (requires { value->TraceName(); }) {
    return value ? nlohmann::json(value->TraceName()) : nlohmann::json();
  } else if constexpr (std::is_convertible_v<V, const GameObject*>) {
    return TraceObject(static_cast<const GameObject*>(value));
  } else if constexpr (std::is_convertible_v<V, const Component*>) {
    return TraceObject(static_cast<const Component*>(value));
  } else if constexpr (std::is_enum_v<V>) {
    return static_cast<long long>(value);
  } else if constexpr (std::is_convertible_v<V, const char*>) {
    return std::string(value);
  } else {
    return value;
  }
}

}  // namespace sb
