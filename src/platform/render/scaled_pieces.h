#pragma once
// Pieces of a picture scaled to the size they are drawn at, the way SDL's software renderer
// scales them (linearly), kept while they are drawn: each draw is then a plain copy, without
// the scratch surfaces the renderer would make for every scaled, blended copy.
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sb {

struct PieceKey {
  int x, y, w, h;         // source pixels
  int width, height;      // drawn size
  bool flipX, flipY;
  bool operator==(const PieceKey&) const = default;
};

class ScaledPieces {
 public:
  ScaledPieces() = default;
  ScaledPieces(const ScaledPieces&) = delete;
  ScaledPieces& operator=(const ScaledPieces&) = delete;
  // The piece, made on first use; null (SDL_GetError() says why) when it cannot be made.
  SDL_Texture* Get(SDL_Renderer* renderer, const SDL_Surface& pixels, const PieceKey& key, uint64_t frame);
  // Frees the pieces' textures; only while their renderer lives.
  void Destroy();

 private:
  struct Piece {
    PieceKey key;
    SDL_Texture* texture;
    uint64_t lastFrame;
  };
  // Room for every piece from the first, so that a new one while playing takes no block.
  std::vector<Piece> m_pieces;
};

}  // namespace sb
