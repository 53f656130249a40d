#pragma once
// assets/config/services.json: the identifiers of the outside services (the ad network's
// application and ad units, the game service's achievements and leaderboard with their
// names) and every web address the game opens.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sb {

struct ServiceEntry {
  std::string key;   // the name the code uses, such as "achievement_level_5_completed"
  std::string id;    // the service account's identifier
  std::string name;  // what the service's screens show
};

// What the local ad network shows: a house ad for the game's own skins or levels.
struct HouseAd {
  std::string picture;  // sprite path, such as "sprites/balls/PlayerBall_cat.png"
  std::string title;
  std::string line;
};

struct ServicesConfig {
  struct Ads {
    std::string applicationID;
    std::string interstitialID;
    std::string rewardvideoID;
  } ads;
  std::vector<ServiceEntry> achievements;
  ServiceEntry leaderboard;
  struct Web {
    std::string privacyPolicy;  // the ad network's
    std::string twitter;
    std::string vk;
    std::string storeDeveloperPage;
  } web;
  std::vector<HouseAd> houseAds;

  // The entry of that key among the achievements and the leaderboard; null when none.
  const ServiceEntry* FindKey(const std::string& key) const;
  const ServiceEntry* FindId(const std::string& id) const;
};

// Whether a house ad's picture is there, as the ad card will load it.
using PictureCheck = std::function<bool(const std::string& picture)>;

// Throws DataError naming the file and the place of what is missing, wrong or too long: every
// text and picture is checked here, at start, not when an ad first shows.
ServicesConfig LoadServicesConfig(const std::filesystem::path& file, const std::string& displayName,
                                  const PictureCheck& pictureExists);

}  // namespace sb
