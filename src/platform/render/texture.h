#pragma once
// A picture on the GPU (or in the software renderer), loaded once per path through
// Resources: engine.resources().Load<Texture>("sprites/balls/PlayerBall_v3.png").
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/render/scaled_pieces.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sb {

// The whole picture scaled to a size, for drawing parts of it pixel for pixel.
struct ScaledCopy {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

// Shared through Resources; the dimmed frame keeps weak references to tell a picture let go
// from a new one at the same address.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  // `rendererAlive` expires when the renderer is gone; SDL has then freed the texture itself.
  Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<const void> rendererAlive);
  // A picture for the software renderer, kept as its pixels (ARGB8888 unless opaque): scaling
  // while drawing is what costs there, so it is drawn from scaled copies. With `decodeAgain`
  // an opaque picture holds only its scaled copy, and decodes its pixels again should the
  // scale change (from then on it keeps them).
  Texture(SDL_Renderer* renderer, SDL_Surface* pixels, bool opaque, std::function<SDL_Surface*()> decodeAgain,
          std::weak_ptr<const void> rendererAlive);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The picture at its own size; made on first use when only the pixels are kept.
  SDL_Texture* Sdl() const;
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool KeepsPixels() const { return m_renderer != nullptr; }
  // Without transparent pixels (sprites.json's "opaque"), so drawn without blending.
  bool Opaque() const { return m_opaque; }
  // An opaque picture whole at about `width` × `height`: the copy in hand while it is within a
  // pixel of that, else a new one; empty without kept pixels or when the size is out of reach.
  ScaledCopy ScaledTo(float width, float height) const;
  // A piece of a picture that is not opaque, scaled (and mirrored) and tinted as drawn; no
  // texture without kept pixels or when it cannot be made. `frame` marks it as still in use.
  PieceCopy Piece(const PieceKey& key, uint64_t frame) const;

 private:
  bool Alive() const { return !m_rendererAlive.expired(); }
  // The kept pixels, decoded again if they were let go; null when that fails.
  SDL_Surface* Pixels() const;

  SDL_Renderer* m_renderer = nullptr;
  mutable SDL_Texture* m_texture = nullptr;
  mutable SDL_Surface* m_pixels = nullptr;
  bool m_opaque = false;
  std::function<SDL_Surface*()> m_decodeAgain;
  mutable bool m_keepPixels = false;
  mutable ScaledCopy m_scaled;
  mutable ScaledPieces m_pieces;
  int m_width;
  int m_height;
  std::weak_ptr<const void> m_rendererAlive;
};

}  // namespace sb
