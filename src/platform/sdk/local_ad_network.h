#pragma once
// The ad network of this machine: loads take a short time and bring an ad or fail as the
// service script says; a shown ad is an AdCard over the game. Every notice is posted to
// SdkServices and reaches the handlers at the frame's notice point, in the SDK's order
// (opening, started, rewarded, closed). With ads turned off, every load fails.
#include <memory>
#include <vector>
#include <string>

#include "platform/sdk/ad_card.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/service_script.h"

namespace sb {

class Engine;
class SdkServices;

class LocalAdNetwork : public AdNetwork {
 public:
  LocalAdNetwork(Engine& engine, SdkServices& services, ServiceScript script, bool adsOff);
  ~LocalAdNetwork() override;

  void Initialize(const std::string& applicationId, std::function<void()> completed) override;
  RewardedVideoAd& RewardedVideo() override;
  std::unique_ptr<InterstitialAd> NewInterstitial(const std::string& adUnitId) override;

  // One ad object's life on this network: its load, its fill, its card. Its notices go
  // through `notify` (the notice's name, a failure message) at the notice point, unless the
  // slot is gone by then.
  class Slot {
   public:
    using Notify = std::function<void(const std::string& notice, const std::string& message)>;
    Slot(LocalAdNetwork& network, AdKind kind, Notify notify);
    ~Slot();
    void Load(const AdRequest& request);
    bool IsLoaded() const { return m_state == State::Loaded; }
    void Show();
    void Tick(double realDelta);

   private:
    enum class State { Empty, Loading, Loaded, Shown };
    void Post(const std::string& notice, const std::string& message = "");
    const char* KindName() const { return m_kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

    LocalAdNetwork& m_network;
    AdKind m_kind;
    Notify m_notify;
    State m_state = State::Empty;
    double m_loadLeft = 0;
    bool m_nonPersonalised = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  };

 private:
  friend class Slot;
  void Tick(double realDelta);
  AdFill NextFill(AdKind kind);
  bool OpenCard(AdKind kind, bool nonPersonalised, AdCardNotices notices);

  Engine& m_engine;
  SdkServices& m_services;
  ServiceScript m_script;
  bool m_adsOff;
  std::vector<Slot*> m_slots;
  std::unique_ptr<RewardedVideoAd> m_rewarded;
  std::unique_ptr<AdCard> m_card;
  size_t m_interstitialLoads = 0;
  size_t m_rewardedLoads = 0;
  size_t m_cardsShown = 0;
  size_t m_nextHouseAd = 0;
};

}  // namespace sb
