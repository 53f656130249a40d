#pragma once
// Pieces of a picture scaled to the size they are drawn at, the way SDL's software renderer
// scales them (linearly), kept while they are drawn: each draw is then a plain copy, without
// the scratch surfaces the renderer would make for every scaled, blended copy. A piece drawn
// in the same colour frame after frame gets that colour baked in, so that it is copied without
// SDL's slower colour and alpha modulation; a picture whose parts keep coming from new places
// at one scale (a scrolling tiled picture) is copied from one piece of it whole at that scale.
#include <array>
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
  bool operator==(const PieceKey&) const = default;
};

// What a draw copies: the whole of `texture`, or with `whole` the part of it the quad's
// texture coordinates show (the texture is then the whole picture at `width` × `height`).
// `look` is the colour baked into it; the rest of the quad's colour is SDL's to apply.
struct PieceCopy {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool whole = false;
  PieceLook look = kPlainLook;
};

class ScaledPieces {
 public:
  ScaledPieces() = default;
  ScaledPieces(const ScaledPieces&) = delete;
  ScaledPieces& operator=(const ScaledPieces&) = delete;
  // The piece for `key` (whose look is plain) drawn in `look`, made on first use; null texture
  // (SDL_GetError() says why) when it cannot be made. `wholeWidth` × `wholeHeight`: the size of
  // the whole picture at the scale the piece is drawn at.
  PieceCopy Get(SDL_Renderer* renderer, const SDL_Surface& pixels, const PieceKey& key, float wholeWidth,
                float wholeHeight, PieceLook look, uint64_t frame);
  // Frees the pieces' textures; only while their renderer lives.
  void Destroy();

 private:
  // A colour a piece was drawn in, and the last frame it was.
  struct LookSeen {
    PieceLook look = kPlainLook;
    uint64_t frame = 0;
  };
  struct Piece {
    PieceKey key;
    SDL_Texture* texture;
    uint64_t lastFrame;
    // The last colours it was drawn in: one picture may be drawn in a few tints each frame.
    std::array<LookSeen, 4> looks;
    // True when `look` was drawn in the frame before as well.
    bool Steady(PieceLook look, uint64_t frame);
  };
  Piece* Find(const PieceKey& key);
  // The piece of the whole picture within a pixel of `width` × `height`.
  Piece* FindWhole(const SDL_Surface& pixels, int width, int height);
  // What `key` is drawn from: itself, or the whole picture at its scale when the picture scrolls.
  PieceKey Source(const SDL_Surface& pixels, const PieceKey& key, float wholeWidth, float wholeHeight, uint64_t frame);
  Piece* Make(SDL_Renderer* renderer, const SDL_Surface& pixels, const PieceKey& key, uint64_t frame);

  // Room for every piece from the first, so that a new one while playing takes no block.
  std::vector<Piece> m_pieces;
  // The last frame a new part was made, and the size of the whole picture at its scale.
  uint64_t m_partFrame = 0;
  int m_partWidth = 0, m_partHeight = 0;
};

}  // namespace sb
