/*
 * Loads the services config and checks it in full before returning, so later code can use its
 * texts without testing for empty ones. ConfigReader fetches each member with its type and length
 * checked, and the loader assembles the struct from them, section by section. The first problem
 * throws a DataError with the JSON pointer of the place. Lookups by key or id afterwards search
 * the leaderboard and the achievements.
 */
#include "platform/sdk/services_config.h"

#include <nlohmann/json.hpp>

#include "platform/scene/data_error.h"
#include "platform/scene/json_text.h"

namespace sb {

namespace {
using Json = nlohmann::json;

// The longest each text may be, in bytes: far above any real one, far below what would hold
// the start up or spill off a card.
constexpr size_t kMostIdentifier = 200;
constexpr size_t kMostName = 200;  // shown on the service screens
constexpr size_t kMostWebAddress = 2048;
constexpr size_t kMostPicture = 260;
constexpr size_t kMostTitle = 120;
constexpr size_t kMostLine = 400;

// Every getter takes the pointer of the enclosing object and adds the key itself, so "id" under
// "/achievements/2" is reported at "/achievements/2/id".
class ConfigReader {
 public:
  explicit ConfigReader(std::string file) : m_file(std::move(file)) {}

  // The result refers into the parsed document, which must outlive it. The object test comes first
  // because find is meaningful only on an object.
  const Json& Member(const Json& object, const std::string& key, const std::string& ptr, Json::value_t kind) const {
    if (!object.is_object()) Fail(ptr, "expected an object");
    auto it = object.find(key);
    if (it == object.end()) Fail(ptr, "missing \"" + key + "\"");
    if (it->type() != kind) Fail(ptr + "/" + key, std::string("expected ") + KindName(kind) + ", found " + it->type_name());
    return *it;
  }
  std::string Text(const Json& object, const std::string& key, const std::string& ptr, size_t most) const {
    std::string text = Member(object, key, ptr, Json::value_t::string).get<std::string>();
    if (text.empty()) Fail(ptr + "/" + key, "is empty");
    // Counts bytes, not characters: in UTF-8 an accented letter takes two or more, so a title can
    // reach 120 bytes with fewer than 120 letters.
    if (text.size() > most)
      Fail(ptr + "/" + key, "is " + std::to_string(text.size()) + " bytes long, more than " + std::to_string(most));
    return text;
  }
  std::string WebAddress(const Json& object, const std::string& key, const std::string& ptr) const {
    std::string url = Text(object, key, ptr, kMostWebAddress);
    if (url.rfind("https://", 0) != 0) Fail(ptr + "/" + key, "\"" + url + "\" is not an https:// address");
    return url;
  }
  ServiceEntry Entry(const Json& j, const std::string& ptr) const {
    // Braces fill the fields in declaration order, so these three must stay in step with
    // ServiceEntry; being evaluated left to right, a missing key is reported before a missing id.
    return {Text(j, "key", ptr, kMostIdentifier), Text(j, "id", ptr, kMostIdentifier), Text(j, "name", ptr, kMostName)};
  }
  HouseAd Ad(const Json& j, const std::string& ptr, const PictureCheck& pictureExists) const {
    HouseAd ad{Text(j, "picture", ptr, kMostPicture), Text(j, "title", ptr, kMostTitle), Text(j, "line", ptr, kMostLine)};
    if (!pictureExists(ad.picture)) Fail(ptr + "/picture", "no picture \"" + ad.picture + "\" in the assets");
    return ad;
  }
  [[noreturn]] void Fail(const std::string& ptr, const std::string& message) const {
    // The root's pointer is empty, and is shown as "/" so that the message still names a place.
    throw DataError(m_file, ptr.empty() ? "/" : ptr, message);
  }

 private:
  static const char* KindName(Json::value_t kind) {
    switch (kind) {
      case Json::value_t::object: return "an object";
      case Json::value_t::array: return "a list";
      // Text is the one other kind asked of Member; a new kind needs its own case here.
      default: return "a text";
    }
  }
  std::string m_file;
};

// Compares each achievement with those before it, so the later of two equals is the one reported:
// for three entries the pairs are 1-0, 2-0 and 2-1.
void CheckUnique(const ServicesConfig& config, const ConfigReader& reader) {
  for (size_t i = 0; i < config.achievements.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (config.achievements[i].key == config.achievements[j].key || config.achievements[i].id == config.achievements[j].id)
        reader.Fail("/achievements/" + std::to_string(i), "repeats the key or id of /achievements/" + std::to_string(j));
}
}  // namespace

// The pointer leads into this config, so it holds only while the config lives and its achievements
// are not changed.
const ServiceEntry* ServicesConfig::FindKey(const std::string& key) const {
  if (leaderboard.key == key) return &leaderboard;
  for (auto& a : achievements)
    if (a.key == key) return &a;
  return nullptr;
}

const ServiceEntry* ServicesConfig::FindId(const std::string& id) const {
  if (leaderboard.id == id) return &leaderboard;
  for (auto& a : achievements)
    if (a.id == id) return &a;
  return nullptr;
}

ServicesConfig LoadServicesConfig(const std::filesystem::path& file, const std::string& displayName,
                                  const PictureCheck& pictureExists) {
  // Errors carry the display name, while the file is opened by its real path.
  ConfigReader reader(displayName);
  const Json doc = ParseJsonFile(file, displayName);

  ServicesConfig config;
  const Json& ads = reader.Member(doc, "ads", "", Json::value_t::object);
  config.ads = {reader.Text(ads, "applicationID", "/ads", kMostIdentifier),
                reader.Text(ads, "interstitialID", "/ads", kMostIdentifier),
                reader.Text(ads, "rewardvideoID", "/ads", kMostIdentifier)};
  // An empty list of achievements is accepted, unlike the house ads below.
  const Json& achievements = reader.Member(doc, "achievements", "", Json::value_t::array);
  for (size_t i = 0; i < achievements.size(); ++i)
    config.achievements.push_back(reader.Entry(achievements[i], "/achievements/" + std::to_string(i)));
  config.leaderboard = reader.Entry(reader.Member(doc, "leaderboard", "", Json::value_t::object), "/leaderboard");
  CheckUnique(config, reader);
  const Json& web = reader.Member(doc, "web", "", Json::value_t::object);
  // Positional again: the order must follow the fields of Web, as four strings swapped would still
  // compile.
  config.web = {reader.WebAddress(web, "privacyPolicy", "/web"), reader.WebAddress(web, "twitter", "/web"),
                reader.WebAddress(web, "vk", "/web"), reader.WebAddress(web, "storeDeveloperPage", "/web")};
  const Json& houseAds = reader.Member(doc, "houseAds", "", Json::value_t::array);
  if (houseAds.empty()) reader.Fail("/houseAds", "needs at least one house ad");
  for (size_t i = 0; i < houseAds.size(); ++i)
    config.houseAds.push_back(reader.Ad(houseAds[i], "/houseAds/" + std::to_string(i), pictureExists));
  return config;
}

}  // namespace sb
