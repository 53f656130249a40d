#pragma once
// A declared event: its name and the payload its listeners take, so that a listener or a
// broadcast with another payload does not compile.
//   inline constexpr sb::Event<CheckPoint*> kCheckPoint{"CheckPoint"};
#include <string_view>

namespace sb {

template <class... Args>
struct Event {
  const char* name;
  // The name alone, where no payload is involved (traces, counts of broadcasts).
  constexpr operator const char*() const { return name; }
  friend constexpr bool operator==(std::string_view other, const Event& event) { return other == event.name; }
};

}  // namespace sb
