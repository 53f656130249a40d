#pragma once
// The game's event names: the only names broadcast or listened to.
namespace game::events {

inline constexpr const char* kFinish = "Finish";
inline constexpr const char* kDestroyPlayer = "DestroyPlayer";
inline constexpr const char* kRestart = "Restart";
inline constexpr const char* kLoadScene = "LoadScene";        // text: scene name
inline constexpr const char* kNextScene = "NextScene";
inline constexpr const char* kSaveProgress = "SaveProgress";
inline constexpr const char* kDisableControl = "DisableControl";
inline constexpr const char* kEnableControl = "EnableControl";
inline constexpr const char* kSetTrsfToCam = "SetTrsfToCam";  // the ball's GameObject*
inline constexpr const char* kCheckPoint = "CheckPoint";      // CheckPoint*
inline constexpr const char* kShowPanelChP = "ShowPanelChP";  // CheckPoint*
inline constexpr const char* kTakeStar = "TakeStar";          // StarScript*
inline constexpr const char* kRVF = "RVF";                    // int amount, string name, TypeRewarded
inline constexpr const char* kRewardedVideoClosed = "RewardedVideoClosed";
inline constexpr const char* kVolumeOff = "VolumeOff";        // bool, always true

}  // namespace game::events
