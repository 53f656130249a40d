#include "platform/render/render_system.h"

#include <SDL.h>

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_context.h"
#include "platform/render/image_loaders.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/window_target.h"

namespace sb {

namespace {
constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;

std::unique_ptr<RenderTarget> MakeTarget(Engine& engine, const LaunchOptions& options) {
  auto [width, height] = options.size.value_or(std::pair{kDefaultWidth, kDefaultHeight});
  if (options.headless) return MakeOffscreenTarget(width, height);
  return MakeWindowTarget(width, height, engine.log());
}

Uint8 ClearByte(float v) { return static_cast<Uint8>(Clamp01(v) * 255.f + 0.5f); }
}  // namespace

bool RenderSystem::DrawItem::operator<(const DrawItem& o) const {
  if (order != o.order) return order < o.order;
  if (z != o.z) return z > o.z;  // farther first
  return sequence < o.sequence;
}

RenderSystem::RenderSystem(Engine& engine, const LaunchOptions& options)
    : m_engine(engine),
      m_target(MakeTarget(engine, options)),
      m_rendererAlive(std::make_shared<int>(0)),
      m_batch(m_target->Sdl()),
      m_screenshots(options.screenshots) {
  RegisterImageLoaders(engine, m_target->Sdl(), m_rendererAlive);
}

RenderSystem::~RenderSystem() = default;

Vec2 RenderSystem::WindowToScreen(Vec2 window) const {
  float scaleX = 1, scaleY = 1;
  if (SDL_Window* w = Window()) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    scaleX = static_cast<float>(Width()) / static_cast<float>(ww);
    scaleY = static_cast<float>(Height()) / static_cast<float>(wh);
  }
  return {window.x * scaleX, Height() - window.y * scaleY};
}

void RenderSystem::AddOverlay(std::function<void()> draw) { m_overlays.push_back(std::move(draw)); }

void RenderSystem::AddEventListener(std::function<void(const SDL_Event&)> listener) {
  m_eventListeners.push_back(std::move(listener));
}

void RenderSystem::AddSuspendListener(std::function<void(bool)> listener) {
  m_suspendListeners.push_back(std::move(listener));
}

void RenderSystem::PumpEvents() {
  if (Headless()) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    HandleEvent(event);
    for (auto& listener : m_eventListeners) listener(event);
  }
}

void RenderSystem::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: m_engine.RequestQuit(); break;
    case SDL_APP_WILLENTERBACKGROUND: SetSuspended(true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetSuspended(false); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) SetSuspended(true);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) SetSuspended(false);
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        bool fullscreen = SDL_GetWindowFlags(Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(Window(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      }
      break;
    default: break;
  }
}

void RenderSystem::SetSuspended(bool suspended) {
  if (m_suspended == suspended) return;
  m_suspended = suspended;
  // The time spent away is not game time: no burst of fixed steps on return.
  if (!suspended) m_engine.time().ResetAccumulator();
  for (auto& listener : m_suspendListeners) listener(suspended);
}

Camera* RenderSystem::MainCamera() const { return m_cameras.empty() ? nullptr : m_cameras.front(); }

void RenderSystem::SaveScreenshot(const std::string& file) const { m_target->SavePng(file); }

void RenderSystem::Draw() {
  Camera* camera = MainCamera();
  Color background = camera ? camera->backgroundColor : Color::Black();
  SDL_SetRenderDrawColor(Sdl(), ClearByte(background.r), ClearByte(background.g), ClearByte(background.b), 255);
  SDL_RenderClear(Sdl());
  if (camera) DrawWorld(*camera);
  for (auto& overlay : m_overlays) {
    overlay();
    m_batch.Flush();
  }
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
  renderer->m_enableSequence = m_nextSequence++;
  m_renderers.push_back(renderer);
}

void RenderSystem::RemoveRenderer(Renderer2D* renderer) { std::erase(m_renderers, renderer); }

void RenderSystem::AddCamera(Camera* camera) { m_cameras.push_back(camera); }

void RenderSystem::RemoveCamera(Camera* camera) { std::erase(m_cameras, camera); }

}  // namespace sb
