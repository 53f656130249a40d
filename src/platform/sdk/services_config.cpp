/*
 * Loads the services file into a ServicesConfig and finds its entries by key or id. Values are
 * read through ConfigReader, which throws a DataError at the first one that is missing, empty or
 * of the wrong type, so a config that is returned has all its texts filled in. Members the loader
 * does not ask for are ignored. The achievements may be an empty list, the house ads may not.
 */
#include "platform/sdk/services_config.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/scene/data_error.h"

namespace sb {

namespace {
using Json = nlohmann::json;

class ConfigReader {
 public:
  explicit ConfigReader(std::string file) : m_file(std::move(file)) {}

  // The result refers into the parsed document, which must outlive it. A missing member is
  // reported at its parent, a wrong type at the member itself: "/ads" against
  // "/ads/interstitialID". A null counts as a wrong type, not as missing.
  const Json& Member(const Json& object, const std::string& key, const std::string& ptr, Json::value_t kind) const {
    if (!object.is_object()) Fail(ptr, "expected an object");
    auto it = object.find(key);
    if (it == object.end()) Fail(ptr, "missing \"" + key + "\"");
    if (it->type() != kind) Fail(ptr + "/" + key, std::string("expected ") + KindName(kind) + ", found " + it->type_name());
    return *it;
  }
  std::string Text(const Json& object, const std::string& key, const std::string& ptr) const {
    std::string text = Member(object, key, ptr, Json::value_t::string).get<std::string>();
    if (text.empty()) Fail(ptr + "/" + key, "is empty");
    return text;
  }
  std::string WebAddress(const Json& object, const std::string& key, const std::string& ptr) const {
    std::string url = Text(object, key, ptr);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It is case-sensitive.
    if (url.rfind("https://", 0) != 0) Fail(ptr + "/" + key, "\"" + url + "\" is not an https:// address");
    return url;
  }
  ServiceEntry Entry(const Json& j, const std::string& ptr) const {
    // The values fill ServiceEntry by position, so this order must follow the order of its fields.
    return {Text(j, "key", ptr), Text(j, "id", ptr), Text(j, "name", ptr)};
  }
  [[noreturn]] void Fail(const std::string& ptr, const std::string& message) const {
    throw DataError(m_file, ptr.empty() ? "/" : ptr, message);
  }

 private:
  // Covers the kinds asked for here. Another kind would be called "a text" until it gets its own
  // case.
  static const char* KindName(Json::value_t kind) {
    switch (kind) {
      case Json::value_t::object: return "an object";
      case Json::value_t::array: return "a list";
      default: return "a text";
    }
  }
  std::string m_file;
};

// Each achievement is compared with those before it, so the error points at the later one: if 0
// and 2 share an id, it names /achievements/2 as the repeat.
void CheckUnique(const ServicesConfig& config, const ConfigReader& reader) {
  for (size_t i = 0; i < config.achievements.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (config.achievements[i].key == config.achievements[j].key || config.achievements[i].id == config.achievements[j].id)
        reader.Fail("/achievements/" + std::to_string(i), "repeats the key or id of /achievements/" + std::to_string(j));
}
}  // namespace

// The pointer leads into this config, so it holds only while the config lives and its achievements
// are not changed. The leaderboard is tried first and wins if an achievement has the same key.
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

ServicesConfig LoadServicesConfig(const std::filesystem::path& file, const std::string& displayName) {
  // Errors carry the display name, while the file is opened by its real path.
  ConfigReader reader(displayName);
  std::ifstream in(file);
  if (!in) reader.Fail("", "cannot be read");
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) reader.Fail("", "is not valid JSON");

  ServicesConfig config;
  // A document that is valid JSON but not an object is caught by Member here.
  const Json& ads = reader.Member(doc, "ads", "", Json::value_t::object);
  config.ads = {reader.Text(ads, "applicationID", "/ads"), reader.Text(ads, "interstitialID", "/ads"),
                reader.Text(ads, "rewardvideoID", "/ads")};
  const Json& achievements = reader.Member(doc, "achievements", "", Json::value_t::array);
  for (size_t i = 0; i < achievements.size(); ++i)
    config.achievements.push_back(reader.Entry(achievements[i], "/achievements/" + std::to_string(i)));
  config.leaderboard = reader.Entry(reader.Member(doc, "leaderboard", "", Json::value_t::object), "/leaderboard");
  CheckUnique(config, reader);
  const Json& web = reader.Member(doc, "web", "", Json::value_t::object);
  config.web = {reader.WebAddress(web, "privacyPolicy", "/web"), reader.WebAddress(web, "twitter", "/web"),
                reader.WebAddress(web, "vk", "/web"), reader.WebAddress(web, "storeDeveloperPage", "/web")};
  const Json& houseAds = reader.Member(doc, "houseAds", "", Json::value_t::array);
  if (houseAds.empty()) reader.Fail("/houseAds", "needs at least one house ad");
  for (size_t i = 0; i < houseAds.size(); ++i) {
    const std::string ptr = "/houseAds/" + std::to_string(i);
    config.houseAds.push_back(
        {reader.Text(houseAds[i], "picture", ptr), reader.Text(houseAds[i], "title", ptr), reader.Text(houseAds[i], "line", ptr)});
  }
  return config;
}

}  // namespace sb
