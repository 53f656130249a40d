#pragma once
// The game service's achievements and leaderboard by the names the code uses. The service
// account's identifiers and display names for them are in assets/config/services.json;
// GPS_manager reports under those.
namespace game::GPGSIds {

inline constexpr const char* achievement_level_5_completed = "achievement_level_5_completed";
inline constexpr const char* achievement_level_10_completed = "achievement_level_10_completed";
inline constexpr const char* achievement_level_15_completed = "achievement_level_15_completed";
inline constexpr const char* achievement_level_20_completed = "achievement_level_20_completed";
inline constexpr const char* achievement_level_28_completed = "achievement_level_28_completed";
inline constexpr const char* leaderboard_levels_completed = "leaderboard_levels_completed";

}  // namespace game::GPGSIds
