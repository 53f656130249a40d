#pragma once
// The window and the app's life, reached as engine.Get<sb::WindowSystem>(): opens the window
// (none when headless), pumps SDL's events before each frame and hands them to the listeners
// (input), toggles full screen (F11), and follows the app to the background and back.
//
// Going to the background is caught in SDL's event watch, which a phone calls before it
// freezes the app: the listeners (audio, the store) act inside that call, and no frame is
// drawn from then until the app returns.
#include <atomic>
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/system.h"

struct SDL_Window;
union SDL_Event;

namespace sb {

class Engine;
class Log;
struct LaunchOptions;

class WindowSystem : public System {
 public:
  // Throws std::runtime_error when a window is asked for and none can be shown.
  WindowSystem(Engine& engine, const LaunchOptions& options);
  ~WindowSystem() override;
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  SDL_Window* Sdl() const { return m_window; }  // null when headless
  bool Headless() const { return m_window == nullptr; }
  // The screen in pixels: the window's drawable size, or the headless size.
  int Width() const;
  int Height() const;
  // Window coordinates (mouse events) to screen pixels (origin bottom-left).
  Vec2 WindowToScreen(Vec2 window) const;

  void AddEventListener(std::function<void(const SDL_Event&)> listener);
  // Told true when the app goes to the background or is minimised, false when it returns.
  void AddSuspendListener(std::function<void(bool suspended)> listener);

  // The display's refresh rate in Hz, 0 when unknown or headless.
  double RefreshRate() const;

  void PumpEvents();
  bool Suspended() const { return m_suspended; }

 private:
  static int WatchEvent(void* self, SDL_Event* event);
  void HandleEvent(const SDL_Event& event);
  void ToggleFullscreen();
  void SetSuspended(bool suspended);

  Engine& m_engine;
  SDL_Window* m_window = nullptr;
  int m_headlessWidth = 0;
  int m_headlessHeight = 0;
  std::vector<std::function<void(const SDL_Event&)>> m_eventListeners;
  std::vector<std::function<void(bool)>> m_suspendListeners;
  std::atomic<bool> m_suspended = false;
};

// Starts the window facility once; later calls find the one there.
WindowSystem& AddWindowSystem(Engine& engine, const LaunchOptions& options);

}  // namespace sb
