/*
 * Reads drawn pixels back from a renderer, as a PNG of the whole target or as a single pixel, and
 * tells whether a renderer works in software.
 */
#include "platform/render/render_target.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>

namespace sb {

void RenderTarget::SavePng(const std::string& file) const {
  // The deleter frees the surface on the throwing paths too.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> copy(
      SDL_CreateRGBSurfaceWithFormat(0, Width(), Height(), 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  if (!copy) throw std::runtime_error("screenshot " + file + ": " + SDL_GetError());
  if (SDL_RenderReadPixels(Sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels, copy->pitch) != 0)
    throw std::runtime_error("screenshot " + file + ": cannot read the frame: " + SDL_GetError());
  if (IMG_SavePNG(copy.get(), file.c_str()) != 0)
    throw std::runtime_error("screenshot " + file + ": cannot write the file: " + IMG_GetError());
}

bool DrawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // A failed query counts as not software, and `info` is read only after the query has filled it.
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Rgba8 RenderTarget::ReadPixel(int x, int y) const {
  Rgba8 pixel;
  // RGBA32 means the bytes r, g, b, a in memory on any platform, which is the member order of
  // Rgba8.
  SDL_Rect one{x, y, 1, 1};
  if (x < 0 || y < 0 || x >= Width() || y >= Height() ||
      SDL_RenderReadPixels(Sdl(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel) != 0)
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is not on the " +
                            std::to_string(Width()) + "x" + std::to_string(Height()) + " target");
  return pixel;
}

}  // namespace sb
