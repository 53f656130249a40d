#pragma once
// Authored enum fields are written by name; a component's enum declares its names once:
//   template <> struct EnumNames<SawState> {
//     static constexpr std::pair<const char*, SawState> values[] = {{"MOVE_FORWARD", ...}};
//   };
#include <string_view>
#include <utility>

namespace sb {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires { EnumNames<E>::values; };

template <NamedEnum E>
const char* EnumName(E value) {
  for (auto& [name, v] : EnumNames<E>::values)
    if (v == value) return name;
  return "?";
}

template <NamedEnum E>
bool EnumFromName(std::string_view name, E& out) {
  for (auto& [n, v] : EnumNames<E>::values)
    if (name == n) {
      out = v;
      return true;
    }
  return false;
}

}  // namespace sb
