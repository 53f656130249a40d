#include "platform/sdk/sdk_services.h"

#include "platform/engine/engine.h"
#include "platform/audio/audio_system.h"

namespace sb {

SdkServices::SdkServices(Engine& engine, ServicesConfig config) : m_engine(engine), m_config(std::move(config)) {}

// The engine's facilities are destroyed after its world, so the providers wind down without it.
SdkServices::~SdkServices() {
  m_shuttingDown = true;
  m_analytics.reset();
  m_gameService.reset();
  m_ads.reset();
}

void SdkServices::Post(std::function<void()> notice) {
  std::lock_guard lock(m_mutex);
  m_posted.push_back(std::move(notice));
}

void SdkServices::HoldGame() {
  if (m_holds++ == 0) {
    m_engine.SetHeld(true);
    PauseSound(true);
  }
}

void SdkServices::ReleaseGame() {
  if (m_holds == 0 || --m_holds > 0) return;
  m_engine.SetHeld(false);
  PauseSound(false);
}

void SdkServices::PauseSound(bool paused) {
  if (auto* audio = m_engine.TryGet<AudioSystem>()) audio->SetSuspended(paused);
}

void SdkServices::FrameStart() {
  const double realDelta = m_engine.time().UnscaledDeltaTime();
  for (auto& ticker : m_tickers) ticker(realDelta);
  if (m_engine.Held()) return;
  {
    std::lock_guard lock(m_mutex);
    m_delivering.swap(m_posted);
  }
  // A notice may post more; those wait for the next frame, so one notice never runs inside
  // another's call.
  for (auto& notice : m_delivering) notice();
  m_delivering.clear();
}

}  // namespace sb
