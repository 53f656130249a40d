#pragma once
// A saw road: links its waypoint children in child order into a chain, open or closed.
#include "platform/scene/enum_names.h"
#include "platform/scene/fields.h"

namespace game {

class WayPointsManager : public sb::Component {
 public:
  enum class State { NOTLOOPED = 0, LOOPED = 1 };

  State m_state = State::LOOPED;

  static void Fields(sb::FieldList<WayPointsManager>& f);

 protected:
  void Awake() override;
};

}  // namespace game

template <>
struct sb::EnumNames<game::WayPointsManager::State> {
  using S = game::WayPointsManager::State;
  static constexpr std::pair<const char*, S> values[] = {{"NOTLOOPED", S::NOTLOOPED}, {"LOOPED", S::LOOPED}};
};

inline void game::WayPointsManager::Fields(sb::FieldList<WayPointsManager>& f) {
  f("m_state", &WayPointsManager::m_state);
}
