#pragma once
// Drawing: owns the renderer of the window (or the headless surface), the texture and sprite
// loaders, and draws each frame: the world's renderers through the main camera, then the
// overlays (the canvas), then screenshots, then presents.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/launch_options.h"
#include "platform/core/system.h"
#include "platform/core/math.h"
#include "platform/render/quad_batch.h"
#include "platform/render/render_target.h"

namespace sb {

class Camera;
class Engine;
class Renderer2D;
class WindowSystem;

class RenderSystem : public System {
 public:
  RenderSystem(Engine& engine, WindowSystem& window, const LaunchOptions& options);
  ~RenderSystem() override;

  SDL_Renderer* Sdl() const { return m_target->Sdl(); }
  int Width() const { return m_target->Width(); }
  int Height() const { return m_target->Height(); }
  QuadBatch& Quads() { return m_batch; }

  // Drawn after the world, in the order added; the canvas adds one.
  void AddOverlay(std::function<void()> draw);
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
  uint64_t m_nextSequence = 1;
};

}  // namespace sb
