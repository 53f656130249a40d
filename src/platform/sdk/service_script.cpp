/*
 * Reads a JSON script into a ServiceScript, checking each value as it is met. The loader starts
 * from the struct's defaults and overwrites just the settings the file names, so an empty object
 * gives the ordinary run. The first wrong value throws a DataError, so a half-read script never
 * reaches the caller.
 */
#include "platform/sdk/service_script.h"

#include <nlohmann/json.hpp>

#include "platform/scene/data_error.h"
#include "platform/scene/json_text.h"

namespace sb {

namespace {
using Json = nlohmann::json;

// The longest each time may be: a load that took longer would have timed out on a phone, and
// no ad runs for more than a few minutes.
constexpr double kMostLoadSeconds = 60;
constexpr double kMostCloseDelay = 60;
constexpr double kMostRewardedLength = 600;
constexpr double kMostViewerSeconds = 3600;

// Carries the file name so that each error can give it along with the JSON pointer of the wrong
// value.
struct ScriptReader {
  std::string file;

  [[noreturn]] void Fail(const std::string& ptr, const std::string& message) const { throw DataError(file, ptr, message); }

  // Both ends are allowed: with a limit of 60, 0 and 60 pass and 60.5 fails.
  double Seconds(const Json& j, const std::string& ptr, double most) const {
    if (!j.is_number() || !(j.get<double>() >= 0 && j.get<double>() <= most))
      Fail(ptr, "expected seconds from 0 to " + std::to_string(static_cast<int>(most)) + ", found " + JsonExcerpt(j));
    return j.get<double>();
  }
  AdFill Fill(const Json& j, const std::string& ptr) const {
    // A value that is not a string equals none of these words, so it also ends in Fail, which
    // never returns.
    if (j == "fill") return AdFill::Fill;
    if (j == "no_fill") return AdFill::NoFill;
    if (j == "error") return AdFill::Error;
    Fail(ptr, "expected \"fill\", \"no_fill\" or \"error\", found " + JsonExcerpt(j));
  }
  std::vector<AdFill> Fills(const Json& j, const std::string& ptr) const {
    // An empty list is refused because ServiceScript::Nth takes the last entry for any load past
    // the end. With two entries, the third load and all later ones use entry 1.
    if (!j.is_array() || j.empty()) Fail(ptr, "expected a list of at least one load outcome");
    std::vector<AdFill> fills;
    for (size_t i = 0; i < j.size(); ++i) fills.push_back(Fill(j[i], ptr + "/" + std::to_string(i)));
    return fills;
  }
  // The empty default of viewerCloseAfter, where a person closes the cards, is had by leaving the
  // key out, not by writing an empty list.
  std::vector<double> SecondsList(const Json& j, const std::string& ptr, double most) const {
    if (!j.is_array() || j.empty()) Fail(ptr, "expected a list of at least one time in seconds");
    std::vector<double> list;
    for (size_t i = 0; i < j.size(); ++i) list.push_back(Seconds(j[i], ptr + "/" + std::to_string(i), most));
    return list;
  }
};
}  // namespace

ServiceScript LoadServiceScript(const std::filesystem::path& file) {
  ScriptReader reader{file.string()};
  const Json doc = ParseJsonFile(file, file.string());
  if (!doc.is_object()) reader.Fail("", "expected a JSON object");

  ServiceScript script;
  for (auto& [key, value] : doc.items()) {
    const std::string ptr = "/" + key;
    if (key == "adLoadSeconds") script.adLoadSeconds = reader.Seconds(value, ptr, kMostLoadSeconds);
    else if (key == "interstitialLoads") script.interstitialLoads = reader.Fills(value, ptr);
    else if (key == "rewardedLoads") script.rewardedLoads = reader.Fills(value, ptr);
    else if (key == "interstitialCloseDelay") script.interstitialCloseDelay = reader.Seconds(value, ptr, kMostCloseDelay);
    else if (key == "rewardedLength") script.rewardedLength = reader.Seconds(value, ptr, kMostRewardedLength);
    else if (key == "viewerCloseAfter") script.viewerCloseAfter = reader.SecondsList(value, ptr, kMostViewerSeconds);
    else if (key == "signIn") {
      if (value != "success" && value != "failure") reader.Fail(ptr, "expected \"success\" or \"failure\"");
      script.signInSucceeds = value == "success";
    } else {
      // Refusing unknown keys keeps a misspelt setting from silently running with its default.
      reader.Fail(ptr, "unknown setting");
    }
  }
  return script;
}

}  // namespace sb
