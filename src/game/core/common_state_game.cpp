#include "game/core/common_state_game.h"

#include <algorithm>

namespace game {

CommonStateGame::CommonStateGame() : m_list_ban{15, 29, 42, 56, 70, 84} {}

// The last level ends a world too, but no star gate stands after it.
bool CommonStateGame::isBan(int level) const {
  if (level == LAST_LEVEL) return false;
  return std::find(m_list_ban.begin(), m_list_ban.end(), level) != m_list_ban.end();
}

bool CommonStateGame::isBanRewardedVideo(int level) const {
  return std::find(m_list_ban.begin(), m_list_ban.end(), level) != m_list_ban.end();
}

}  // namespace game
