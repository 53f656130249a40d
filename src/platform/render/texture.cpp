/*
 * Holds a picture either as a finished SDL texture or as pixels from which textures are made on
 * demand. ScaledTo serves opaque pictures, Piece the others, and Sdl gives the picture at its own
 * size. Textures are made and destroyed only while the renderer lives. The const methods fill
 * mutable caches, so they do change the object.
 */
#include "platform/render/texture.h"

#include <SDL.h>

#include <cmath>

#include "platform/render/picture_scaler.h"

namespace sb {

namespace {
// Beyond this a scaled copy would cost more memory than it saves time.
constexpr int kMaxCopySide = 16384;

bool NearSize(int have, float want) { return std::fabs(static_cast<float>(have) - want) < 1.f; }
}  // namespace

Texture::Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<const void> rendererAlive)
    : m_texture(texture), m_width(width), m_height(height), m_rendererAlive(std::move(rendererAlive)) {}

// Takes ownership of `pixels`, which must not be null. Without a decoder the pixels are kept from
// the start, as they could not be got back.
Texture::Texture(SDL_Renderer* renderer, SDL_Surface* pixels, bool opaque,
                 std::function<SDL_Surface*()> decodeAgain, std::weak_ptr<const void> rendererAlive)
    : m_renderer(renderer), m_pixels(pixels), m_opaque(opaque), m_decodeAgain(std::move(decodeAgain)),
      m_keepPixels(!m_decodeAgain), m_width(pixels->w), m_height(pixels->h), m_rendererAlive(std::move(rendererAlive)) {}

Texture::~Texture() {
  // SDL frees textures along with their renderer, so destroying them afterwards would be a double
  // free. The surface belongs to no renderer and is freed either way.
  if (Alive()) {
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_scaled.texture) SDL_DestroyTexture(m_scaled.texture);
    m_pieces.Destroy();
  }
  if (m_pixels) SDL_FreeSurface(m_pixels);
}

SDL_Surface* Texture::Pixels() const {
  if (!m_pixels && m_decodeAgain) {
    m_pixels = m_decodeAgain();
    // A failed decode leaves m_pixels null, so the next call tries again.
    m_keepPixels = true;
  }
  return m_pixels;
}

SDL_Texture* Texture::Sdl() const {
  if (!m_texture && m_renderer && Alive() && Pixels()) {
    m_texture = SDL_CreateTextureFromSurface(m_renderer, m_pixels);
    if (m_texture) SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
    if (m_texture) SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeLinear);
  }
  return m_texture;
}

PieceCopy Texture::Piece(const PieceKey& key, uint64_t frame) const {
  // Reads m_pixels directly: only ScaledTo lets pixels go, and only for opaque pictures.
  if (!m_pixels || m_opaque || !Alive() || key.width > kMaxCopySide || key.height > kMaxCopySide) return {};
  return m_pieces.Get(m_renderer, *m_pixels, key, frame);
}

ScaledCopy Texture::ScaledTo(float width, float height) const {
  if (!m_renderer || !m_opaque || !Alive()) return {};
  // The copy may differ slightly from the request: one 100 wide still serves 100.9, but not 101.
  if (m_scaled.texture && NearSize(m_scaled.width, width) && NearSize(m_scaled.height, height)) return m_scaled;
  const int w = static_cast<int>(std::lround(width)), h = static_cast<int>(std::lround(height));
  // Checked before the old copy is destroyed, so a refused size leaves it in place; Pixels() comes
  // last to avoid decoding for nothing.
  if (w < 1 || h < 1 || w > kMaxCopySide || h > kMaxCopySide || !Pixels()) return {};
  // Textures handed out by earlier calls become invalid here.
  if (m_scaled.texture) SDL_DestroyTexture(m_scaled.texture);
  m_scaled = {SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h), w, h};
  if (!m_scaled.texture || !ScalePicture(*m_pixels, m_scaled.texture, w, h)) {
    if (m_scaled.texture) SDL_DestroyTexture(m_scaled.texture);
    m_scaled = {};
  }
  // Pixels go only once a copy exists. After a second decode m_keepPixels is set, so further size
  // changes need no decoding.
  if (m_scaled.texture && !m_keepPixels) {
    SDL_FreeSurface(m_pixels);
    m_pixels = nullptr;
  }
  return m_scaled;
}

}  // namespace sb
