/*
 * Imitates an ad network on this machine: a load counts down real time and takes its result from
 * the service script, and a loaded ad opens a card over the game. Each ad object owns a Slot that
 * registers itself with the network, whose tick drives the open card first and then the slots.
 * Slots never call a handler directly: they queue notices through SdkServices, and a notice is
 * dropped if its slot has died before delivery. An ad must be loaded before Show has an effect,
 * and one card at a time is on screen.
 */
#include "platform/sdk/local_ad_network.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/sdk/sdk_services.h"

namespace sb {

namespace {
// What the local network's rewarded unit pays.
constexpr double kRewardAmount = 1;
constexpr const char* kRewardType = "reward";

// Calls the handler of a notice on a copy: a handler may destroy the ad that holds it (a
// closed interstitial is replaced).
template <class... Args>
void Call(std::function<void(Args...)> handler, Args... args) {
  if (handler) handler(args...);
}

// The notices both kinds of ad have; false for one they do not share.
template <class Handlers>
bool NotifyCommon(const Handlers& h, const std::string& notice, const std::string& message) {
  if (notice == "loaded") Call(h.loaded);
  else if (notice == "failedToLoad") Call<const std::string&>(h.failedToLoad, message);
  else if (notice == "opening") Call(h.opening);
  else if (notice == "closed") Call(h.closed);
  else return false;
  // The handler may have destroyed the ad that owns h, so h is not read again after the call.
  return true;
}

// NotifyCommon's false for "started" and "rewarded" is ignored here, so those two are traced but
// reach no interstitial handler.
class LocalInterstitial : public InterstitialAd {
 public:
  // The callback reads m_handlers at delivery, so handlers set or cleared while a load is running
  // still count for its notice.
  explicit LocalInterstitial(LocalAdNetwork& network)
      : m_slot(network, AdKind::Interstitial,
               [this](const std::string& n, const std::string& m) { NotifyCommon(m_handlers, n, m); }) {}
  void SetHandlers(InterstitialHandlers handlers) override { m_handlers = std::move(handlers); }
  void ClearHandlers() override { m_handlers = {}; }
  void LoadAd(const AdRequest& request) override { m_slot.Load(request); }
  bool IsLoaded() const override { return m_slot.IsLoaded(); }
  void Show() override { m_slot.Show(); }

 private:
  LocalAdNetwork::Slot m_slot;
  InterstitialHandlers m_handlers;
};

class LocalRewardedVideo : public RewardedVideoAd {
 public:
  explicit LocalRewardedVideo(LocalAdNetwork& network)
      : m_slot(network, AdKind::Rewarded, [this](const std::string& n, const std::string& m) { Notify(n, m); }) {}
  void SetHandlers(RewardedVideoHandlers handlers) override { m_handlers = std::move(handlers); }
  void ClearHandlers() override { m_handlers = {}; }
  void LoadAd(const AdRequest& request, const std::string&) override { m_slot.Load(request); }
  bool IsLoaded() const override { return m_slot.IsLoaded(); }
  void Show() override { m_slot.Show(); }

 private:
  void Notify(const std::string& notice, const std::string& message) {
    if (NotifyCommon(m_handlers, notice, message)) return;
    // The template arguments of the "rewarded" call are spelled out because deduction would take
    // kRewardType as a const char*, which does not match the handler's signature.
    if (notice == "started") Call(m_handlers.started);
    else if (notice == "rewarded") Call<double, const std::string&>(m_handlers.rewarded, kRewardAmount, kRewardType);
  }
  LocalAdNetwork::Slot m_slot;
  RewardedVideoHandlers m_handlers;
};
}  // namespace

LocalAdNetwork::LocalAdNetwork(Engine& engine, SdkServices& services, ServiceScript script, bool adsOff)
    : m_engine(engine), m_services(services), m_script(std::move(script)), m_adsOff(adsOff) {
  m_rewarded = std::make_unique<LocalRewardedVideo>(*this);
  // The ticker keeps `this`, so SdkServices must not run its tickers once the network is gone.
  services.AddTicker([this](double realDelta) { Tick(realDelta); });
}

// The rewarded ad's slot erases itself from m_slots as it goes, so that list must still exist
// here. Interstitials handed out do the same and must be destroyed before the network.
LocalAdNetwork::~LocalAdNetwork() {
  m_card.reset();
  m_rewarded.reset();
}

void LocalAdNetwork::Initialize(const std::string&, std::function<void()> completed) {
  m_services.Post(std::move(completed));
}

RewardedVideoAd& LocalAdNetwork::RewardedVideo() { return *m_rewarded; }

std::unique_ptr<InterstitialAd> LocalAdNetwork::NewInterstitial(const std::string&) {
  return std::make_unique<LocalInterstitial>(*this);
}

void LocalAdNetwork::Tick(double realDelta) {
  if (m_card && !m_card->Tick(realDelta)) m_card.reset();
  // A slot's tick changes its own state and queues notices but runs no handler, so m_slots cannot
  // change during the loop.
  for (size_t i = 0; i < m_slots.size(); ++i) m_slots[i]->Tick(realDelta);
}

AdFill LocalAdNetwork::NextFill(AdKind kind) {
  // Each kind counts its own loads from 0, so an interstitial load does not use up a rewarded
  // result in the script.
  if (kind == AdKind::Rewarded) return ServiceScript::Nth(m_script.rewardedLoads, m_rewardedLoads++);
  return ServiceScript::Nth(m_script.interstitialLoads, m_interstitialLoads++);
}

bool LocalAdNetwork::OpenCard(AdKind kind, bool nonPersonalised, AdCardNotices notices) {
  if (m_card) {
    m_engine.log().Line("ads: an ad is on screen already; the other is not shown");
    return false;
  }
  AdCardOptions options;
  options.kind = kind;
  options.houseAd = m_services.config().houseAds[m_nextHouseAd++ % m_services.config().houseAds.size()];
  options.nonPersonalised = nonPersonalised;
  options.closeDelay = m_script.interstitialCloseDelay;
  options.length = m_script.rewardedLength;
  // The last entry repeats for later cards: with two entries, the first card takes entry 0 and the
  // second and all later ones take entry 1.
  if (!m_script.viewerCloseAfter.empty())
    options.viewerCloseAfter = m_script.viewerCloseAfter[std::min(m_cardsShown, m_script.viewerCloseAfter.size() - 1)];
  ++m_cardsShown;
  m_card = std::make_unique<AdCard>(m_engine, m_services, options, std::move(notices));
  return true;
}

LocalAdNetwork::Slot::Slot(LocalAdNetwork& network, AdKind kind, Notify notify)
    : m_network(network), m_kind(kind), m_notify(std::move(notify)) {
  network.m_slots.push_back(this);
}

LocalAdNetwork::Slot::~Slot() { std::erase(m_network.m_slots, this); }

void LocalAdNetwork::Slot::Load(const AdRequest& request) {
  m_nonPersonalised = request.NonPersonalised();
  m_network.m_services.Trace({{"ad", KindName()}, {"load", request.extras}});
  // Loading again before the time is up restarts the countdown, so the two calls end in one notice
  // and use one script result.
  m_state = State::Loading;
  m_loadLeft = m_network.m_adsOff ? 0 : m_network.m_script.adLoadSeconds;
}

void LocalAdNetwork::Slot::Tick(double realDelta) {
  if (m_state != State::Loading) return;
  // With 0.5 seconds to wait and ticks of 0.2, the load ends on the third tick. With ads off the
  // wait is 0, so it fails on the next tick, still not inside Load.
  m_loadLeft -= realDelta;
  if (m_loadLeft > 0) return;
  if (m_network.m_adsOff) {
    m_state = State::Empty;
    return Post("failedToLoad", "ads are turned off (--ads off)");
  }
  switch (m_network.NextFill(m_kind)) {
    case AdFill::Fill:
      m_state = State::Loaded;
      return Post("loaded");
    case AdFill::NoFill:
      m_state = State::Empty;
      return Post("failedToLoad", "no fill");
    case AdFill::Error:
      m_state = State::Empty;
      return Post("failedToLoad", "network error");
  }
}

void LocalAdNetwork::Slot::Show() {
  if (m_state != State::Loaded) {
    m_network.m_engine.log().Line(std::string("ads: the ") + KindName() + " ad is not loaded; nothing is shown");
    return;
  }
  // The card may outlive this ad object (destroyed while it shows): its notices then go nowhere.
  std::weak_ptr<bool> alive = m_alive;
  auto post = [this, alive](const char* notice) {
    return [this, alive, notice] {
      if (!alive.expired()) Post(notice);
    };
  };
  AdCardNotices notices{post("started"), post("rewarded"), post("closed")};
  // When another card is open the slot stays Loaded, so this ad can still be shown later without a
  // new load.
  if (!m_network.OpenCard(m_kind, m_nonPersonalised, std::move(notices))) return;
  m_state = State::Shown;
  // Queued in the same call that creates the card, so it goes ahead of what the card's later ticks
  // report.
  Post("opening");
}

void LocalAdNetwork::Slot::Post(const std::string& notice, const std::string& message) {
  std::weak_ptr<bool> alive = m_alive;
  SdkServices& services = m_network.m_services;
  services.Post([alive, this, &services, notice, message] {
    if (alive.expired()) return;
    nlohmann::json line = {{"ad", KindName()}, {"notice", notice}};
    if (!message.empty()) line["message"] = message;
    services.Trace(std::move(line));
    // A handler may destroy this ad (a closed interstitial is replaced), so call a copy.
    Notify notify = m_notify;
    notify(notice, message);
  });
}

}  // namespace sb
