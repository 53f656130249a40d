#pragma once
// How the local services behave: load times, what each ad load brings, how a scripted viewer
// closes the cards, whether sign-in succeeds. The defaults are a player's ordinary run; tests
// and tools change them with --services-script FILE (a JSON object, docs/services.md).
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace sb {

enum class AdFill { Fill, NoFill, Error };

struct ServiceScript {
  double adLoadSeconds = 1;             // real time from a load to its notice
  std::vector<AdFill> interstitialLoads{AdFill::Fill};  // one per load, in order; the last repeats
  std::vector<AdFill> rewardedLoads{AdFill::Fill};
  double interstitialCloseDelay = 3;    // seconds before the interstitial's close button shows
  double rewardedLength = 5;            // seconds of the rewarded video
  // A scripted viewer closes the n-th card shown (the last entry repeats) this many seconds
  // after it appeared, or as soon as it may be closed after that; empty: a person closes it.
  std::vector<double> viewerCloseAfter;
  bool signInSucceeds = true;

  static AdFill Nth(const std::vector<AdFill>& loads, size_t n) { return loads[std::min(n, loads.size() - 1)]; }
};

// Throws DataError naming the file and the place of a wrong value.
ServiceScript LoadServiceScript(const std::filesystem::path& file);

}  // namespace sb
