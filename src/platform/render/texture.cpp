#include "platform/render/texture.h"

#include <SDL.h>

namespace sb {

Texture::Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<const void> rendererAlive)
    : m_texture(texture), m_width(width), m_height(height), m_rendererAlive(std::move(rendererAlive)) {}

Texture::~Texture() {
  if (!m_rendererAlive.expired()) SDL_DestroyTexture(m_texture);
}

}  // namespace sb
