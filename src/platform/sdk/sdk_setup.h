#pragma once
// Starts the outside services on the engine with their local providers, as the options ask
// (--ads local|off, --services-script FILE), and logs the choice.
namespace sb {

class Engine;
struct LaunchOptions;

inline constexpr const char* kServicesConfigFile = "config/services.json";  // in the assets folder
inline constexpr const char* kAnalyticsFile = "analytics.jsonl";           // in the data folder
inline constexpr const char* kGameServiceFile = "game_service.db";         // in the data folder

// Throws DataError for a bad config or script.
void AddSdkServices(Engine& engine, const LaunchOptions& options);

}  // namespace sb
