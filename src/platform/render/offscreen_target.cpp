/*
 * Pairs an ARGB8888 surface with the SDL software renderer that draws into it, and hands both out
 * as one RenderTarget whose lifetime covers the two.
 */
#include "platform/render/offscreen_target.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace sb {

namespace {
class OffscreenTarget : public RenderTarget {
 public:
  OffscreenTarget(int width, int height) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface) throw std::runtime_error(std::string("no offscreen surface: ") + SDL_GetError());
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    // A constructor that throws never reaches the destructor, so the surface has to be freed here.
    if (!m_renderer) {
      SDL_FreeSurface(m_surface);
      throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    }
  }
  ~OffscreenTarget() override {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
  }
  SDL_Renderer* Sdl() const override { return m_renderer; }
  SDL_Window* Window() const override { return nullptr; }
  int Width() const override { return m_surface->w; }
  int Height() const override { return m_surface->h; }
  // There is no window to show; the picture stays in the surface.
  void Present() override {}

 private:
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
};
}  // namespace

std::unique_ptr<RenderTarget> MakeOffscreenTarget(int width, int height) {
  return std::make_unique<OffscreenTarget>(width, height);
}

}  // namespace sb
