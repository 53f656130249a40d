#include "platform/window/open_window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/log.h"

namespace sb {

namespace {
[[noreturn]] void NoDisplay(const std::string& why) {
  throw std::runtime_error("cannot open a window: " + why + "; use --headless to run without one");
}

// SDL falls back to drivers that show nothing when no display is found; a window there
// would run unseen, so it counts as no display unless it was asked for by name.
void RequireVisibleDriver() {
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    NoDisplay("no display found (SDL chose its \"" + driver + "\" driver)");
  }
}

// The window keeps its shape but never outgrows the room the display has for it.
std::pair<int, int> FitToDisplay(int width, int height) {
  SDL_Rect room;
  if (SDL_GetDisplayUsableBounds(0, &room) != 0 || room.w <= 0 || room.h <= 0) return {width, height};
  const double scale = std::min({1.0, static_cast<double>(room.w) / width, static_cast<double>(room.h) / height});
  return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}
}  // namespace

SDL_Window* OpenWindow(int width, int height, Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) NoDisplay(SDL_GetError());
  RequireVisibleDriver();
  auto [w, h] = FitToDisplay(width, height);
  if (w != width || h != height)
    log.Line("the display has room for " + std::to_string(w) + " x " + std::to_string(h) + ", not " +
             std::to_string(width) + " x " + std::to_string(height));
  SDL_Window* window = SDL_CreateWindow("Slingbound", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    NoDisplay(error);
  }
  return window;
}

void CloseWindow(SDL_Window* window) {
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace sb
