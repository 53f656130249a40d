#pragma once
// A picture on the GPU (or in the software renderer), loaded once per path through
// Resources: engine.resources().Load<Texture>("sprites/balls/PlayerBall_v3.png").
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sb {

// The whole picture scaled to a size, for drawing parts of it pixel for pixel.
struct ScaledCopy {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

class Texture {
 public:
  // `rendererAlive` expires when the renderer is gone; SDL has then freed the texture itself.
  Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<const void> rendererAlive);
  // An opaque picture for the software renderer, kept as its decoded pixels (the one copy):
  // scaling it each frame is what costs there, so it is drawn from a copy scaled once.
  Texture(SDL_Renderer* renderer, SDL_Surface* pixels, std::weak_ptr<const void> rendererAlive);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The picture at its own size; made on first use when only the pixels are kept.
  SDL_Texture* Sdl() const;
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool DrawnFromScaledCopy() const { return m_pixels != nullptr; }
  // The copy in hand while it is within a pixel of `width` × `height`, else a new one; an
  // empty copy when only the whole texture exists or the size is out of reach.
  ScaledCopy ScaledTo(float width, float height) const;

 private:
  bool Alive() const { return !m_rendererAlive.expired(); }

  SDL_Renderer* m_renderer = nullptr;
  mutable SDL_Texture* m_texture = nullptr;
  SDL_Surface* m_pixels = nullptr;
  mutable ScaledCopy m_scaled;
  int m_width;
  int m_height;
  std::weak_ptr<const void> m_rendererAlive;
};

}  // namespace sb
