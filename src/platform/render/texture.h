#pragma once
// A picture on the GPU (or in the software renderer), loaded once per path through
// Resources: engine.resources().Load<Texture>("sprites/balls/PlayerBall_v3.png").
#include <memory>

struct SDL_Texture;

namespace sb {

class Texture {
 public:
  // `rendererAlive` expires when the renderer is gone; SDL has then freed the texture itself.
  Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<const void> rendererAlive);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* Sdl() const { return m_texture; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  SDL_Texture* m_texture;
  int m_width;
  int m_height;
  std::weak_ptr<const void> m_rendererAlive;
};

}  // namespace sb
