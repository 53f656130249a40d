#pragma once
// What the screens of a level need to know about the player's place in the game: the level
// being played and which levels end a world. One shared instance for the whole run.
#include <vector>

#include "platform/scene/component.h"

namespace game {

class CommonStateGame : public sb::Component {
 public:
  static constexpr int LAST_LEVEL = 29;

  CommonStateGame();
  int CurrLevel = 0;

  bool isBan(int level) const;
  bool isBan() const { return isBan(CurrLevel); }
  bool isBanRewardedVideo(int level) const;
  bool isBanRewardedVideo() const { return isBanRewardedVideo(CurrLevel); }

 private:
  std::vector<int> m_list_ban;
};

}  // namespace game
