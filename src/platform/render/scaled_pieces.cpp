/*
 * Keeps scaled copies of parts of a picture as textures, so that drawing the same key again costs
 * only a search. Get looks the key up and, on a miss, has Make create and fill a texture, which
 * may push out an older piece. Get also stamps the piece with the frame, and that stamp decides
 * what goes first. The textures stay owned here, and a later Get may destroy one handed out
 * before.
 */
#include "platform/render/scaled_pieces.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace sb {

namespace {
// A sprite that changes size every frame makes a piece each time; the least recently drawn
// go once a picture holds this many.
constexpr size_t kMaxPieces = 96;
// A part drawn in a tint that keeps changing makes a piece each time; it keeps this many.
constexpr size_t kMaxTints = 4;

void Mirror(void* pixels, int pitch, int width, int height, bool flipX, bool flipY) {
  auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<char*>(pixels) + y * pitch); };
  if (flipX)
    for (int y = 0; y < height; ++y) std::reverse(row(y), row(y) + width);
  if (flipY) {
    std::vector<uint32_t> swap(static_cast<size_t>(width));
    // Half the rows are enough, since each step swaps a pair: with height 5, rows 0 and 4, then 1
    // and 3, while row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
      std::memcpy(swap.data(), row(y), swap.size() * 4);
      std::memcpy(row(y), row(height - 1 - y), swap.size() * 4);
      std::memcpy(row(height - 1 - y), swap.data(), swap.size() * 4);
    }
  }
}

// Each channel times the look's, as SDL's modulation rounds it (down).
void Bake(void* pixels, int pitch, int width, int height, PieceLook look) {
  auto channel = [](uint32_t pixel, uint32_t times, int shift) {
    // For example, 200 under a look channel of 128 gives 25600 / 255 = 100.
    return (((pixel >> shift) & 0xFF) * ((times >> shift) & 0xFF) / 255) << shift;
  };
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(pixels) + y * pitch);
    for (int x = 0; x < width; ++x)
      row[x] = channel(row[x], look, 24) | channel(row[x], look, 16) | channel(row[x], look, 8) | channel(row[x], look, 0);
  }
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

bool Stretch(const SDL_Surface& pixels, const PieceKey& key, SDL_Surface& target) {
  SDL_Rect source{key.x, key.y, key.w, key.h};
  return SDL_SoftStretchLinear(const_cast<SDL_Surface*>(&pixels), &source, &target, nullptr) == 0;
}

// A turned piece is stretched at its source's lie, then its rows become columns.
bool StretchTurned(const SDL_Surface& pixels, const PieceKey& key, SDL_Surface& target) {
  // Width and height are swapped here: a piece 10 wide and 30 high is stretched to 30 by 10, and
  // pixel (x, y) of the target then comes from column y of row x.
  Surface lying(SDL_CreateRGBSurfaceWithFormat(0, key.height, key.width, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
  if (!lying || !Stretch(pixels, key, *lying)) return false;
  for (int y = 0; y < key.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(target.pixels) + y * target.pitch);
    for (int x = 0; x < key.width; ++x)
      row[x] = *reinterpret_cast<const uint32_t*>(static_cast<const char*>(lying->pixels) + x * lying->pitch + y * 4);
  }
  return true;
}

bool Fill(SDL_Texture* texture, const SDL_Surface& pixels, const PieceKey& key) {
  void* out = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &out, &pitch) != 0) return false;
  // Wraps the locked texture memory without copying it, so the stretch writes straight into the
  // texture; freeing this surface leaves that memory alone.
  Surface target(SDL_CreateRGBSurfaceWithFormatFrom(out, key.width, key.height, 32, pitch, SDL_PIXELFORMAT_ARGB8888),
                 SDL_FreeSurface);
  const bool ok = target && (key.turned ? StretchTurned(pixels, key, *target) : Stretch(pixels, key, *target));
  // Comes after the stretch and the turn, so the flips apply to the axes of the drawn piece, not
  // those of the source.
  if (ok) Mirror(out, pitch, key.width, key.height, key.flipX, key.flipY);
  if (ok && key.look != kPlainLook) Bake(out, pitch, key.width, key.height, key.look);
  SDL_UnlockTexture(texture);
  return ok;
}

}  // namespace

ScaledPieces::Piece* ScaledPieces::Find(const PieceKey& key) {
  for (Piece& piece : m_pieces)
    if (piece.key == key) return &piece;
  return nullptr;
}

PieceCopy ScaledPieces::Get(SDL_Renderer* renderer, const SDL_Surface& pixels, const PieceKey& key, uint64_t frame) {
  Piece* piece = Find(key);
  if (!piece) piece = Make(renderer, pixels, key, frame);
  // The empty copy has no texture, which QuadBatch::CopyPiece takes as a sign to let the quad be
  // drawn as geometry.
  if (!piece) return {};
  piece->lastFrame = frame;
  return {piece->texture, key.width, key.height};
}

// The piece to overwrite with a new one for `key`, or null when there is room to append.
ScaledPieces::Piece* ScaledPieces::Replaced(const PieceKey& key) {
  auto older = [](const Piece* a, const Piece& b) { return !a || b.lastFrame < a->lastFrame; };
  Piece* oldestTint = nullptr;
  Piece* oldest = nullptr;
  int tints = 0;
  for (Piece& piece : m_pieces) {
    PieceKey plain = piece.key;
    // With the look made equal, the comparison below finds pieces that differ from `key` in tint
    // alone; untinted pieces are not counted.
    plain.look = key.look;
    if (key.look != kPlainLook && piece.key.look != kPlainLook && plain == key) {
      ++tints;
      if (older(oldestTint, piece)) oldestTint = &piece;
    }
    if (older(oldest, piece)) oldest = &piece;
  }
  // Checked before the total, so a fifth tint of one part replaces the oldest of its four even
  // while the picture has room.
  if (tints >= static_cast<int>(kMaxTints)) return oldestTint;
  return m_pieces.size() < kMaxPieces ? nullptr : oldest;
}

ScaledPieces::Piece* ScaledPieces::Make(SDL_Renderer* renderer, const SDL_Surface& pixels, const PieceKey& key,
                                        uint64_t frame) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, key.width, key.height);
  if (!texture) return nullptr;
  // Room for the full number up front: push_back then never moves the pieces, and pointers to them
  // stay valid.
  m_pieces.reserve(kMaxPieces);
  // Filled before a piece is chosen for replacement, so a failure costs no existing piece.
  if (!Fill(texture, pixels, key)) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  const Piece made{key, texture, frame};
  Piece* replaced = Replaced(key);
  if (!replaced) {
    m_pieces.push_back(made);
    return &m_pieces.back();
  }
  SDL_DestroyTexture(replaced->texture);
  *replaced = made;
  return replaced;
}

// Has to run while the renderer still exists, because SDL frees a renderer's textures along with
// it.
void ScaledPieces::Destroy() {
  for (Piece& piece : m_pieces) SDL_DestroyTexture(piece.texture);
  m_pieces.clear();
}

}  // namespace sb
