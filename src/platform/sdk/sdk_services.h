#pragma once
// The outside services (ads, game service, analytics) of one engine, reached as
// engine.Get<sb::SdkServices>(), each with the provider chosen at start.
//
// The notice point: providers never call the game from inside another call's stack or from
// their own threads. They Post their notices here, and FrameStart delivers them in the
// order posted, once per frame, after input is read and before the fixed steps and the
// Updates. A frame held by a full-screen ad or service screen delivers nothing: the game
// underneath stands still, and its notices wait for the first frame after.
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/system.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/game_service.h"
#include "platform/sdk/services_config.h"

namespace sb {

class Engine;

class SdkServices : public System {
 public:
  explicit SdkServices(Engine& engine, ServicesConfig config);
  ~SdkServices() override;

  const ServicesConfig& config() const { return m_config; }
  AdNetwork& ads() { return *m_ads; }
  GameService& gameService() { return *m_gameService; }
  Analytics& analytics() { return *m_analytics; }

  // Each provider is chosen once, at start: they hook themselves into the frame's tickers.
  void SetAdNetwork(std::unique_ptr<AdNetwork> ads) { SetOnce(m_ads, std::move(ads)); }
  void SetGameService(std::unique_ptr<GameService> service) { SetOnce(m_gameService, std::move(service)); }
  void SetAnalytics(std::unique_ptr<Analytics> analytics) { SetOnce(m_analytics, std::move(analytics)); }

  // Safe from any thread; `notice` runs on the main loop at the next notice point.
  void Post(std::function<void()> notice);
  // `--trace` lines of the services: ad loads and notices, analytics events.
  using TraceSink = std::function<void(nlohmann::json line)>;
  void SetTrace(TraceSink trace) { m_trace = std::move(trace); }
  void Trace(nlohmann::json line) const {
    if (m_trace) m_trace(std::move(line));
  }
  // Called with the frame's real time at every FrameStart, held frames included: load
  // timers, the full-screen views, the analytics batch.
  void AddTicker(std::function<void(double realDelta)> ticker) { m_tickers.push_back(std::move(ticker)); }

  // While at least one full-screen view is open the game is held (Engine::SetHeld) and its
  // sound paused.
  void HoldGame();
  void ReleaseGame();
  bool GameHeld() const { return m_holds > 0; }
  // Set while the services are destroyed, after the engine's world has gone: providers and
  // views then touch nothing of the engine.
  bool ShuttingDown() const { return m_shuttingDown; }

  void FrameStart() override;

 private:
  template <class P>
  static void SetOnce(std::unique_ptr<P>& slot, std::unique_ptr<P> provider) {
    if (slot) throw std::logic_error("a services provider is chosen once, at start");
    slot = std::move(provider);
  }
  void PauseSound(bool paused);

  Engine& m_engine;
  ServicesConfig m_config;
  std::unique_ptr<AdNetwork> m_ads;
  std::unique_ptr<GameService> m_gameService;
  std::unique_ptr<Analytics> m_analytics;
  std::mutex m_mutex;
  std::vector<std::function<void()>> m_posted;
  std::vector<std::function<void()>> m_delivering;
  std::vector<std::function<void(double)>> m_tickers;
  TraceSink m_trace;
  int m_holds = 0;
  bool m_shuttingDown = false;
};

}  // namespace sb
