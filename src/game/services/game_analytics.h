#pragma once
// Named custom events for the analytics service: reaching certain levels and each death.
// One shared instance: sb::Singleton<game_analytics>(engine). Queued events are sent when it
// is disabled (the game is ending).
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/enum_names.h"

namespace game {

class game_analytics : public sb::Component {
 public:
  enum class EventName { Lv1 = 0, Lv5 = 1, Lv10 = 2, Lv20 = 3, Lv28 = 4, Death = 5 };

  // Sends the value's name ("Lv1", "Death") as it is spelled here.
  void CustomEvent(EventName name);
  void CustomEvent(const std::string& name);

 protected:
  void OnDisable() override;
};

}  // namespace game

template <>
struct sb::EnumNames<game::game_analytics::EventName> {
  using E = game::game_analytics::EventName;
  static constexpr std::pair<const char*, E> values[] = {{"Lv1", E::Lv1},   {"Lv5", E::Lv5},   {"Lv10", E::Lv10},
                                                         {"Lv20", E::Lv20}, {"Lv28", E::Lv28}, {"Death", E::Death}};
};
