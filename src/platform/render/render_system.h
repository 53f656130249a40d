#pragma once
// Drawing: owns the window (or the headless surface), the texture and sprite loaders, and
// draws each frame: the world's renderers through the main camera, then the overlays (the
// canvas), then screenshots, then presents.
//
// Window events: the main loop calls PumpEvents() before each frame. It handles quit,
// resize, F11 (fullscreen) and the app going to the background, and hands every event to
// the listeners (input). While Suspended() the main loop runs no frames.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/launch_options.h"
#include "platform/app/system.h"
#include "platform/core/math.h"
#include "platform/render/quad_batch.h"
#include "platform/render/render_target.h"

union SDL_Event;

namespace sb {

class Camera;
class Engine;
class Renderer2D;

class RenderSystem : public System {
 public:
  RenderSystem(Engine& engine, const LaunchOptions& options);
  ~RenderSystem() override;

  SDL_Renderer* Sdl() const { return m_target->Sdl(); }
  SDL_Window* Window() const { return m_target->Window(); }
  int Width() const { return m_target->Width(); }
  int Height() const { return m_target->Height(); }
  bool Headless() const { return m_target->Window() == nullptr; }
  QuadBatch& Quads() { return m_batch; }

  // Window coordinates (mouse events) to screen pixels (origin bottom-left).
  Vec2 WindowToScreen(Vec2 window) const;

  // Drawn after the world, in the order added; the canvas adds one.
  void AddOverlay(std::function<void()> draw);
  void AddEventListener(std::function<void(const SDL_Event&)> listener);
  // Told true when the app goes to the background or is minimised, false when it returns.
  void AddSuspendListener(std::function<void(bool suspended)> listener);

  void PumpEvents();
  bool Suspended() const { return m_suspended; }

  Camera* MainCamera() const;
  // Writes what has been drawn so far this frame; throws naming the file on failure.
  void SaveScreenshot(const std::string& file) const;
  // Target pixel, origin top-left, of the last drawn frame (before it is presented).
  Rgba8 ReadPixel(int x, int y) const { return m_target->ReadPixel(x, y); }

  void Draw() override;

 private:
  friend class Renderer2D;
  friend class Camera;
  void AddRenderer(Renderer2D* renderer);
  void RemoveRenderer(Renderer2D* renderer);
  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  void DrawWorld(const Camera& camera);
  void TakeScreenshots();
  void HandleEvent(const SDL_Event& event);
  void SetSuspended(bool suspended);

  Engine& m_engine;
  std::unique_ptr<RenderTarget> m_target;
  std::shared_ptr<const void> m_rendererAlive;
  QuadBatch m_batch;
  std::vector<ScreenshotRequest> m_screenshots;
  std::vector<Renderer2D*> m_renderers;
  struct DrawItem {
    int order;
    float z;
    uint64_t sequence;
    Renderer2D* renderer;
    bool operator<(const DrawItem& o) const;
  };
  std::vector<DrawItem> m_drawList;
  std::vector<Camera*> m_cameras;
  std::vector<std::function<void()>> m_overlays;
  std::vector<std::function<void(const SDL_Event&)>> m_eventListeners;
  std::vector<std::function<void(bool)>> m_suspendListeners;
  uint64_t m_nextSequence = 1;
  bool m_suspended = false;
};

}  // namespace sb
