/*
 * Runs two ad cycles that begin in Awake. An interstitial object is used once: closing it requests
 * a new one, while the rewarded video is one object that is loaded again after each close. Showing
 * a rewarded video stores its purpose, the reward callback arms a countdown, and Update sends the
 * event with that purpose. Callers check that an ad has loaded, then for interstitials ask the
 * pacing method, and then show it.
 */
#include "game/services/appodeal_manager.h"

#include <sstream>

#include "game/core/game_events.h"
#include "game/core/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/sdk/sdk_services.h"

namespace game {

namespace {
constexpr float kRvfCooldown = 0.5f;
constexpr double kBanSeconds = 20;
constexpr double kClosedMessageDelay = 0.5;
}  // namespace

AppodealManager::AppodealManager() = default;
AppodealManager::~AppodealManager() = default;

void AppodealManager::Awake() {
  sb::KeyValueStore& store = engine().store();
  store.SetInt(keys::kAds, 0);
  // Consent is read here once and kept in gdpr, so a value saved later does not change the
  // requests this instance builds.
  gdpr = store.GetInt(keys::kResultGdprSdk, keys::kConsentDefault);

  sb::SdkServices& services = engine().Get<sb::SdkServices>();
  applicationID = services.config().ads.applicationID;
  interstitialID = services.config().ads.interstitialID;
  rewardvideoID = services.config().ads.rewardvideoID;
  services.ads().Initialize(applicationID, [] {});

  m_rewardBasedVideo = &services.ads().RewardedVideo();
  // The handlers go in before the first LoadAd below, so an early result finds them set. They
  // capture this, which is why OnDestroy clears them.
  m_rewardBasedVideo->SetHandlers({
      .loaded = [this] { OnAdLoadedReward(); },
      .failedToLoad = [this](const std::string& message) { OnAdFailedToLoadReward(message); },
      .opening = [this] { OnAdOpenedReward(); },
      .started = [this] { OnAdStartedReward(); },
      .rewarded = [this](double amount, const std::string& type) { OnAdRewarded(amount, type); },
      .closed = [this] { OnAdClosedReward(); },
      .leavingApplication = [this] { OnAdLeavingApplicationReward(); },
  });
  RequestInterstitial();
  RequestReward();
}

void AppodealManager::OnDestroy() {
  ForgetInterstitial();
  if (m_rewardBasedVideo) m_rewardBasedVideo->ClearHandlers();
  m_rewardBasedVideo = nullptr;
}

// The test comes before the subtraction, so the event goes out one Update after the countdown
// drops below zero. With frames of 0.2 s it runs 0.5, 0.3, 0.1, -0.1, and the fourth Update
// broadcasts. The flag is cleared first, so one reward gives one event.
void AppodealManager::Update() {
  if (!m_is_rvf) return;
  if (m_left_cooldown_rvf < 0) {
    m_is_rvf = false;
    engine().events().Broadcast(events::kRVF, m_amount_rv, m_name_rv, m_type_rewarded);
  } else {
    m_left_cooldown_rvf -= engine().time().UnscaledDeltaTime();
  }
}

bool AppodealManager::isLoadedInterstitial() { return m_interstitial && m_interstitial->IsLoaded(); }

// The counter falls on each call, refused or not. Starting at 5, it refuses five requests and
// grants the sixth; each of the first three grants then sets it to 2, so two are refused before
// the next, and later grants set it to 20. Requests made during the ban still count down, and the
// value may go below zero, so the first request after the ban can pass at once.
bool AppodealManager::isCanShowshowInterstitial() {
  const int t = m_time_show_video;
  m_time_show_video = t - 1;
  if (t > 0 || m_is_ban_video) return false;
  const int c = m_count_show_video;
  m_count_show_video = c + 1;
  m_time_show_video = c < 3 ? 2 : 20;
  return true;
}

bool AppodealManager::showInterstitial() {
  StartTask("BanVideo", BanVideo());
  if (!m_interstitial) return false;
  m_interstitial->Show();
  return true;
}

bool AppodealManager::IsLoadedRewardedVideo() { return m_rewardBasedVideo && m_rewardBasedVideo->IsLoaded(); }

bool AppodealManager::showRewardedVideo(TypeRewarded type_rewarded) {
  // The reward callback does not say what the video was for, so the purpose is stored before Show.
  m_type_rewarded = type_rewarded;
  if (!m_rewardBasedVideo) return false;
  m_rewardBasedVideo->Show();
  return true;
}

void AppodealManager::RequestAll() {
  RequestInterstitial();
  RequestReward();
}

// The old object is dropped before the new one is made, so a late callback from it cannot reach
// this manager.
void AppodealManager::RequestInterstitial() {
  ForgetInterstitial();
  m_interstitial = engine().Get<sb::SdkServices>().ads().NewInterstitial(interstitialID);
  m_interstitial->SetHandlers({
      .loaded = [this] { OnAdLoadedInterstitial(); },
      .failedToLoad = [this](const std::string& message) { OnAdFailedToLoadInterstitial(message); },
      .opening = [this] { OnAdOpenedInterstitial(); },
      .closed = [this] { OnAdClosedInterstitial(); },
      .leavingApplication = [this] { OnAdLeavingApplicationInterstitial(); },
  });
  m_interstitial->LoadAd(BuildRequest());
}

void AppodealManager::RequestReward() {
  if (m_rewardBasedVideo) m_rewardBasedVideo->LoadAd(BuildRequest(), rewardvideoID);
}

sb::AdRequest AppodealManager::BuildRequest() const {
  sb::AdRequest request;
  // A stored consent of 1 asks for non-personalised ads; other values add nothing to the request.
  if (gdpr == 1) request.AddExtra(sb::AdRequest::kNonPersonalisedKey, "1");
  return request;
}

void AppodealManager::ForgetInterstitial() {
  if (!m_interstitial) return;
  // The handlers are cleared while the object still exists, since reset destroys it.
  m_interstitial->ClearHandlers();
  m_interstitial.reset();
}

sb::Task AppodealManager::BanVideo() {
  m_is_ban_video = true;
  co_await sb::WaitSeconds(kBanSeconds);
  m_is_ban_video = false;
}

sb::Task AppodealManager::CoroutineReawardedVideoClosedMessage() {
  co_await sb::WaitSeconds(kClosedMessageDelay);
  engine().events().Broadcast(events::kRewardedVideoClosed);
}

void AppodealManager::OnAdClosedInterstitial() { RequestInterstitial(); }

// Only a video watched to its reward reports success: one closed before it skips no level
// and takes no checkpoint.
void AppodealManager::OnAdRewarded(double amount, const std::string& type) {
  // The network's amount and type go to the log; the event takes its purpose from
  // showRewardedVideo instead.
  std::ostringstream line;
  line << "Rewarded event received for " << amount << " " << type;
  engine().log().Line(line.str());
  m_left_cooldown_rvf = kRvfCooldown;
  m_is_rvf = true;
}

void AppodealManager::OnAdClosedReward() {
  StartTask("CoroutineReawardedVideoClosedMessage", CoroutineReawardedVideoClosedMessage());
  RequestReward();
}

}  // namespace game
