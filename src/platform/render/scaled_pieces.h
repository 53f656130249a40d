#pragma once
// Pieces of a picture scaled to the size they are drawn at, the way SDL's software renderer
// scales them (linearly), kept while they are drawn: each draw is then a plain copy, without
// the scratch surfaces the renderer would make for every scaled, blended copy. A piece drawn
// in a colour gets that colour baked in, so that it is copied without SDL's slower colour and
// alpha modulation; a picture's piece depends only on its key, never on what was drawn before.
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sb {

// A colour as SDL's modulation bytes, 0xAARRGGBB.
using PieceLook = uint32_t;
inline constexpr PieceLook kPlainLook = 0xFFFFFFFF;

struct PieceKey {
  int x, y, w, h;         // source pixels
  int width, height;      // drawn size
  bool flipX, flipY;
  PieceLook look = kPlainLook;  // the colour baked into the pixels
  bool turned = false;          // x and y swapped (a quarter-turned tile): the source's x runs down
  bool operator==(const PieceKey&) const = default;
};

// What a draw copies: `texture`, `width` × `height` pixels.
struct PieceCopy {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

class ScaledPieces {
 public:
  ScaledPieces() = default;
  ScaledPieces(const ScaledPieces&) = delete;
  ScaledPieces& operator=(const ScaledPieces&) = delete;
  // The piece for `key`, made on first use; null texture (SDL_GetError() says why) when it
  // cannot be made.
  PieceCopy Get(SDL_Renderer* renderer, const SDL_Surface& pixels, const PieceKey& key, uint64_t frame);
  // Frees the pieces' textures; only while their renderer lives.
  void Destroy();

 private:
  struct Piece {
    PieceKey key;
    SDL_Texture* texture;
    uint64_t lastFrame;
  };
  Piece* Find(const PieceKey& key);
  // The piece a new one takes the place of, if any: the least recently drawn of the same part in
  // other colours once it has a few (a tint that keeps changing), else of all once they are many.
  Piece* Replaced(const PieceKey& key);
  Piece* Make(SDL_Renderer* renderer, const SDL_Surface& pixels, const PieceKey& key, uint64_t frame);

  // Room for every piece from the first, so that a new one while playing takes no block.
  std::vector<Piece> m_pieces;
};

}  // namespace sb
