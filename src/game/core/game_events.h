#pragma once
// The game's events: the only ones broadcast or listened to, each with the payload it carries.
#include <string>

#include "platform/events/event.h"

namespace sb {
class GameObject;
}

namespace game {
class CheckPoint;
class StarScript;
enum class TypeRewarded;
}  // namespace game

namespace game::events {

inline constexpr sb::Event<> kFinish{"Finish"};
inline constexpr sb::Event<> kDestroyPlayer{"DestroyPlayer"};
inline constexpr sb::Event<> kRestart{"Restart"};
inline constexpr sb::Event<std::string> kLoadScene{"LoadScene"};  // the scene's name
inline constexpr sb::Event<> kNextScene{"NextScene"};
inline constexpr sb::Event<> kSaveProgress{"SaveProgress"};
inline constexpr sb::Event<> kDisableControl{"DisableControl"};
inline constexpr sb::Event<> kEnableControl{"EnableControl"};
inline constexpr sb::Event<sb::GameObject*> kSetTrsfToCam{"SetTrsfToCam"};  // the ball
inline constexpr sb::Event<CheckPoint*> kCheckPoint{"CheckPoint"};
inline constexpr sb::Event<CheckPoint*> kShowPanelChP{"ShowPanelChP"};
inline constexpr sb::Event<StarScript*> kTakeStar{"TakeStar"};
// The amount, the reward's name and what the video was for.
inline constexpr sb::Event<int, std::string, TypeRewarded> kRVF{"RVF"};
inline constexpr sb::Event<> kRewardedVideoClosed{"RewardedVideoClosed"};
inline constexpr sb::Event<bool> kVolumeOff{"VolumeOff"};  // always true

}  // namespace game::events
