#pragma once
// The game's gateway to the ads network: keeps one interstitial and the rewarded video
// loaded, paces interstitials (a request counter and a 20-second ban after each show) and
// turns the rewarded video's reward into the "RVF" event, broadcast from Update half a
// second of real time later. One shared instance: sb::Singleton<AppodealManager>(engine).
#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "game/services/type_rewarded.h"

namespace sb {
class InterstitialAd;
class RewardedVideoAd;
struct AdRequest;
}  // namespace sb

namespace game {

class AppodealManager : public sb::Component {
 public:
  AppodealManager();
  ~AppodealManager() override;

  // From assets/config/services.json at creation.
  std::string applicationID;
  std::string interstitialID;
  std::string rewardvideoID;

  bool isLoadedInterstitial();
  // The pacing decision; every call counts as one request.
  bool isCanShowshowInterstitial();
  // Starts the ban and shows the interstitial; false when there is no interstitial object.
  // Does not check that it has loaded: callers ask isLoadedInterstitial first.
  bool showInterstitial();
  bool IsLoadedRewardedVideo();
  // Remembers the purpose for "RVF" and shows the video; false when there is no
  // rewarded-video object. Callers ask IsLoadedRewardedVideo first.
  bool showRewardedVideo(TypeRewarded type_rewarded);
  void RequestAll();
  void RequestInterstitial();
  void RequestReward();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  sb::AdRequest BuildRequest() const;
  void ForgetInterstitial();
  sb::Task BanVideo();
  sb::Task CoroutineReawardedVideoClosedMessage();

  void OnAdLoadedInterstitial() {}
  void OnAdFailedToLoadInterstitial(const std::string&) {}
  void OnAdOpenedInterstitial() {}
  void OnAdClosedInterstitial();
  void OnAdLeavingApplicationInterstitial() {}
  void OnAdLoadedReward() {}
  void OnAdFailedToLoadReward(const std::string&) {}
  void OnAdOpenedReward() {}
  void OnAdStartedReward() {}
  void OnAdRewarded(double amount, const std::string& type);
  void OnAdClosedReward();
  void OnAdLeavingApplicationReward() {}

  int m_count_show_video = 0;
  int m_time_show_video = 5;
  bool m_is_ban_video = false;
  bool m_is_rvf = false;
  float m_left_cooldown_rvf = 0;
  int m_amount_rv = 0;
  std::string m_name_rv;
  TypeRewarded m_type_rewarded = TypeRewarded::NONE;
  std::unique_ptr<sb::InterstitialAd> m_interstitial;
  sb::RewardedVideoAd* m_rewardBasedVideo = nullptr;
  int gdpr = 0;
};

}  // namespace game
