#pragma once
// The purpose of a rewarded video, carried by the "RVF" event.
#include "platform/scene/enum_names.h"

namespace game {

enum class TypeRewarded { NONE = 0, NEXT_SCENE = 1, TAKE_CHECKPOINT = 2 };

}  // namespace game

template <>
struct sb::EnumNames<game::TypeRewarded> {
  static constexpr std::pair<const char*, game::TypeRewarded> values[] = {
      {"NONE", game::TypeRewarded::NONE},
      {"NEXT_SCENE", game::TypeRewarded::NEXT_SCENE},
      {"TAKE_CHECKPOINT", game::TypeRewarded::TAKE_CHECKPOINT}};
};
