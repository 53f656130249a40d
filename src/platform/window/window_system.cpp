#include "platform/window/window_system.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/engine/engine.h"
#include "platform/core/launch_options.h"
#include "platform/window/open_window.h"

namespace sb {

namespace {
constexpr std::pair<int, int> kDefaultSize{540, 960};
}  // namespace

WindowSystem::WindowSystem(Engine& engine, const LaunchOptions& options) : m_engine(engine) {
  auto [width, height] = options.size.value_or(kDefaultSize);
  m_headlessWidth = width;
  m_headlessHeight = height;
  if (options.headless) return;
  m_window = OpenWindow(width, height, engine.log());
  SDL_AddEventWatch(&WindowSystem::WatchEvent, this);
}

WindowSystem::~WindowSystem() {
  if (!m_window) return;
  // The watch holds a raw pointer to this object, so it goes before the window and the object do.
  SDL_DelEventWatch(&WindowSystem::WatchEvent, this);
  CloseWindow(m_window);
}

int WindowSystem::Width() const {
  if (!m_window) return m_headlessWidth;
  int w = 1, h = 1;
  SDL_GetWindowSizeInPixels(m_window, &w, &h);
  return w;
}

int WindowSystem::Height() const {
  if (!m_window) return m_headlessHeight;
  int w = 1, h = 1;
  SDL_GetWindowSizeInPixels(m_window, &w, &h);
  return h;
}

// Scales by pixels per window unit, then flips y. In a 400 x 800 window with 800 x 1600 pixels,
// (100, 200) becomes (200, 1600 - 400) = (200, 1200).
Vec2 WindowSystem::WindowToScreen(Vec2 window) const {
  float scaleX = 1, scaleY = 1;
  if (m_window) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    scaleX = static_cast<float>(Width()) / static_cast<float>(ww);
    scaleY = static_cast<float>(Height()) / static_cast<float>(wh);
  }
  return {window.x * scaleX, static_cast<float>(Height()) - window.y * scaleY};
}

double WindowSystem::RefreshRate() const {
  SDL_DisplayMode mode;
  if (!m_window || SDL_GetWindowDisplayMode(m_window, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void WindowSystem::AddEventListener(std::function<void(const SDL_Event&)> listener) {
  m_eventListeners.push_back(std::move(listener));
}

void WindowSystem::AddSuspendListener(std::function<void(bool)> listener) {
  m_suspendListeners.push_back(std::move(listener));
}

void WindowSystem::PumpEvents() {
  if (!m_window) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // The system acts first, so listeners already see the new suspended state.
    HandleEvent(event);
    for (auto& listener : m_eventListeners) listener(event);
  }
}

// NOTE: a phone sends the background notices from its own callback and may freeze the app
// as soon as it returns, so they are acted on here rather than when the queue is polled.
int WindowSystem::WatchEvent(void* self, SDL_Event* event) {
  auto* window = static_cast<WindowSystem*>(self);
  if (event->type == SDL_APP_WILLENTERBACKGROUND) window->SetSuspended(true);
  if (event->type == SDL_APP_DIDENTERFOREGROUND) window->SetSuspended(false);
#ifdef __EMSCRIPTEN__
  // In a web page the background is the page hidden (SDL tells it as the window hidden), and
  // no frame runs until it shows again.
  if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN) window->SetSuspended(true);
  if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SHOWN) window->SetSuspended(false);
#endif
  return 0;
}

void WindowSystem::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: m_engine.RequestQuit(); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) SetSuspended(true);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) SetSuspended(false);
      break;
    case SDL_KEYDOWN:
      // Holding the key sends repeats, which would flip the mode back and forth.
      if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
      break;
    default: break;
  }
}

void WindowSystem::ToggleFullscreen() {
  bool fullscreen = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(m_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowSystem::SetSuspended(bool suspended) {
  // Minimising and a background notice can both report the same state; the exchange lets only the
  // first through, so listeners are not told twice.
  if (m_suspended.exchange(suspended) == suspended) return;
  // The time spent away is not game time: no burst of fixed steps on return.
  if (!suspended) m_engine.time().ResetAccumulator();
  for (auto& listener : m_suspendListeners) listener(suspended);
}

WindowSystem& AddWindowSystem(Engine& engine, const LaunchOptions& options) {
  // When the system already exists, `options` is ignored.
  if (WindowSystem* found = engine.TryGet<WindowSystem>()) return *found;
  return engine.AddSystem(std::make_unique<WindowSystem>(engine, options));
}

}  // namespace sb
