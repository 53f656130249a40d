#pragma once
// Every key the game keeps in the store, with the value a missing key stands for.
#include <string>

namespace sb {
class KeyValueStore;
}

namespace game::keys {

inline constexpr const char* kProgress = "Progress";        // furthest open level
inline constexpr int kProgressDefault = 1;
inline constexpr const char* kStarLevelPrefix = "StarLevel";  // + level number: best stars 1..3
inline constexpr const char* kStar = "Star";                // times a star record was raised
inline constexpr int kStarDefault = 0;
inline constexpr const char* kCurrBall = "CurrBall";        // skin template under "Prefabs/Player/"
inline constexpr const char* kCurrBallDefault = "PlayerBall_v3";
inline constexpr const char* kMusicOn = "MUSIC_ON";         // > 0: music on
inline constexpr const char* kSoundOn = "SOUND_ON";         // > 0: sounds on
inline constexpr int kSwitchDefault = 1;
inline constexpr const char* kResultGdpr = "result_gdpr";   // 1: consent question settled
inline constexpr const char* kResultGdprSdk = "result_gdpr_sdk";  // 1: non-personalised ads
inline constexpr int kConsentDefault = 0;
inline constexpr const char* kAds = "ADS";                  // written 0 at every start, never read

// "StarLevel7" for level 7: no padding, no separator.
std::string StarLevelKey(int level);
int ReadProgress(const sb::KeyValueStore& store);
int ReadStarLevel(const sb::KeyValueStore& store, int level);  // 0 when no stars recorded
std::string ReadCurrBall(const sb::KeyValueStore& store);

}  // namespace game::keys
