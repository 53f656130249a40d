/*
 * Draws a frame for each Draw call: the quad batch clears the target, the sorted world is rendered
 * for the main camera, the overlays follow, then screenshots are saved and the target is
 * presented. Renderers and cameras enter and leave the lists as plain pointers that are not owned
 * here, so each has to be removed before it is destroyed.
 */
#include "platform/render/render_system.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_context.h"
#include "platform/render/image_loaders.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/window_target.h"
#include "platform/window/window_system.h"

namespace sb {

namespace {
std::unique_ptr<RenderTarget> MakeTarget(Engine& engine, const WindowSystem& window) {
  if (window.Headless()) return MakeOffscreenTarget(window.Width(), window.Height());
  return MakeWindowTarget(window.Sdl(), engine.log());
}
}  // namespace

// Sequence numbers are handed out once each, so no two renderers tie and the unstable std::sort
// still gives the same order every frame.
bool RenderSystem::DrawItem::operator<(const DrawItem& o) const {
  if (order != o.order) return order < o.order;
  if (z != o.z) return z > o.z;  // farther first
  return sequence < o.sequence;
}

RenderSystem::RenderSystem(Engine& engine, WindowSystem& window, const LaunchOptions& options)
    : m_engine(engine),
      m_target(MakeTarget(engine, window)),
      m_rendererAlive(std::make_shared<int>(0)),
      m_batch(m_target->Sdl()),
      m_screenshots(options.screenshots) {
  RegisterImageLoaders(engine, m_target->Sdl(), m_rendererAlive);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::AddOverlay(std::function<void()> draw) { m_overlays.push_back(std::move(draw)); }

// The camera added earliest among those still listed; when it is removed, the next one takes over.
Camera* RenderSystem::MainCamera() const { return m_cameras.empty() ? nullptr : m_cameras.front(); }

void RenderSystem::SaveScreenshot(const std::string& file) const { m_target->SavePng(file); }

void RenderSystem::Draw() {
  Camera* camera = MainCamera();
  m_batch.BeginFrame(camera ? camera->backgroundColor : Color::Black());
  if (camera) DrawWorld(*camera);
  for (auto& overlay : m_overlays) {
    overlay();
    // An overlay may leave quads gathered in the batch; they are sent before the next overlay
    // starts.
    m_batch.Flush();
  }
  // Must come before the screenshots: the batch may hold quads back and draw them only here.
  m_batch.EndFrame();
  TakeScreenshots();
  m_target->Present();
}

void RenderSystem::DrawWorld(const Camera& camera) {
  m_drawList.clear();
  for (Renderer2D* r : m_renderers)
    m_drawList.push_back({r->sortingOrder, r->gameObject().Position().z, r->m_enableSequence, r});
  std::sort(m_drawList.begin(), m_drawList.end());
  ViewTransform view = camera.View();
  DrawContext context(view, m_batch);
  for (auto& item : m_drawList) item.renderer->Render(context);
  m_batch.Flush();
}

void RenderSystem::TakeScreenshots() {
  const int64_t frame = m_engine.time().FrameIndex();
  for (const ScreenshotRequest& shot : m_screenshots)
    if (shot.frame == frame) {
      SaveScreenshot(shot.file);
      m_engine.log().Line("screenshot of frame " + std::to_string(frame) + " written to " + shot.file);
    }
}

void RenderSystem::AddRenderer(Renderer2D* renderer) {
  // A renderer enabled again gets a new, higher number, so among equals it is now drawn last, on
  // top.
  renderer->m_enableSequence = m_nextSequence++;
  m_renderers.push_back(renderer);
}

void RenderSystem::RemoveRenderer(Renderer2D* renderer) { std::erase(m_renderers, renderer); }

void RenderSystem::AddCamera(Camera* camera) { m_cameras.push_back(camera); }

void RenderSystem::RemoveCamera(Camera* camera) { std::erase(m_cameras, camera); }

}  // namespace sb
