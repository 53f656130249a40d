#include "platform/render/window_target.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/core/log.h"

namespace sb {

namespace {
class WindowTarget : public RenderTarget {
 public:
  WindowTarget(int width, int height, Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw std::runtime_error(std::string("cannot open a window (") + SDL_GetError() + "); try --headless");
    m_window = SDL_CreateWindow("Slingbound", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
      std::string error = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw std::runtime_error("cannot open a window (" + error + "); try --headless");
    }
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer) {
      log.Line(std::string("no GPU renderer (") + SDL_GetError() + "), drawing in software");
      m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
      std::string error = SDL_GetError();
      SDL_DestroyWindow(m_window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw std::runtime_error("no renderer for the window: " + error);
    }
  }
  ~WindowTarget() override {
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Renderer* Sdl() const override { return m_renderer; }
  SDL_Window* Window() const override { return m_window; }
  int Width() const override { return OutputSize().first; }
  int Height() const override { return OutputSize().second; }
  void Present() override { SDL_RenderPresent(m_renderer); }

 private:
  std::pair<int, int> OutputSize() const {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {w, h};
  }
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
};
}  // namespace

std::unique_ptr<RenderTarget> MakeWindowTarget(int width, int height, Log& log) {
  return std::make_unique<WindowTarget>(width, height, log);
}

}  // namespace sb
