#pragma once
// The mobile ads SDK as the game uses it: one rewarded-video object owned by the network,
// interstitial objects made per ad unit, requests with network extras, load, is-loaded and
// show. Every notice reaches its handler on the main loop, at the frame's notice point
// (see SdkServices), never inside the call that caused it.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sb {

struct AdRequest {
  static constexpr const char* kNonPersonalisedKey = "npa";  // value "1": non-personalised ads
  std::map<std::string, std::string> extras;

  AdRequest& AddExtra(const std::string& key, const std::string& value) {
    extras[key] = value;
    return *this;
  }
  bool NonPersonalised() const {
    auto it = extras.find(kNonPersonalisedKey);
    return it != extras.end() && it->second == "1";
  }
};

struct InterstitialHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leavingApplication;
};

struct RewardedVideoHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> started;
  std::function<void(double amount, const std::string& type)> rewarded;
  std::function<void()> closed;
  std::function<void()> leavingApplication;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;  // destroying it drops its notices still queued
  virtual void SetHandlers(InterstitialHandlers handlers) = 0;
  virtual void ClearHandlers() = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  virtual void SetHandlers(RewardedVideoHandlers handlers) = 0;
  virtual void ClearHandlers() = 0;
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(const std::string& applicationId, std::function<void()> completed) = 0;
  // The network's single rewarded-video object; lives as long as the network.
  virtual RewardedVideoAd& RewardedVideo() = 0;
  virtual std::unique_ptr<InterstitialAd> NewInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace sb
