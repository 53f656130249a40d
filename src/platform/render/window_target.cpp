/*
 * Implements RenderTarget over an SDL window. The constructor picks the renderer, and the other
 * methods pass straight through to it.
 */
#include "platform/render/window_target.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/core/log.h"

namespace sb {

namespace {
class WindowTarget : public RenderTarget {
 public:
  // Tries an accelerated renderer synchronised to the display first, then the software one, which
  // is opened without that flag. The window is borrowed: the destructor frees just the renderer,
  // so the window has to outlive this object.
  WindowTarget(SDL_Window* window, Log& log) : m_window(window) {
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer) {
      log.Line(std::string("no GPU renderer (") + SDL_GetError() + "), drawing in software");
      m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) throw std::runtime_error(std::string("no renderer for the window: ") + SDL_GetError());
  }
  ~WindowTarget() override { SDL_DestroyRenderer(m_renderer); }
  SDL_Renderer* Sdl() const override { return m_renderer; }
  SDL_Window* Window() const override { return m_window; }
  int Width() const override { return OutputSize().first; }
  int Height() const override { return OutputSize().second; }
  void Present() override { SDL_RenderPresent(m_renderer); }

 private:
  // Asked anew on each call, so a resize shows at once. It is the renderer's size in pixels, which
  // can differ from the window's size on high-density displays.
  std::pair<int, int> OutputSize() const {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {w, h};
  }
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
};
}  // namespace

std::unique_ptr<RenderTarget> MakeWindowTarget(SDL_Window* window, Log& log) {
  return std::make_unique<WindowTarget>(window, log);
}

}  // namespace sb
