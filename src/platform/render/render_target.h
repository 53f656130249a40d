#pragma once
// Where frames are drawn: a window, or an offscreen surface for headless runs.
#include <string>

#include "platform/core/math.h"

struct SDL_Renderer;
struct SDL_Window;

namespace sb {

struct Rgba8 {
  unsigned char r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual SDL_Renderer* Sdl() const = 0;
  virtual SDL_Window* Window() const = 0;  // null when headless
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Present() = 0;

  // Throws std::runtime_error naming the file when it cannot be written.
  void SavePng(const std::string& file) const;
  // Target pixel, origin top-left, of what has been drawn so far this frame.
  Rgba8 ReadPixel(int x, int y) const;
};

// SDL's software renderer: headless, or a window that got no GPU renderer.
bool DrawsInSoftware(SDL_Renderer* renderer);

}  // namespace sb
