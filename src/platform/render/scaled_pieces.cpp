/*
 * Makes and caches scaled copies of parts of a picture as streaming textures. Get looks the key
 * up, and on a miss has Fill scale the source pixels into a new texture, with Mirror applying the
 * flips. The cache owns the textures and stops growing at kMaxPieces.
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

// Flips 32-bit pixels in place. Rows are found by pitch, which may exceed width * 4, and the
// padding stays untouched. With height 5, rows 0 and 4 then 1 and 3 change places, and row 2
// stays.
void Mirror(void* pixels, int pitch, int width, int height, bool flipX, bool flipY) {
  auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<char*>(pixels) + y * pitch); };
  if (flipX)
    for (int y = 0; y < height; ++y) std::reverse(row(y), row(y) + width);
  if (flipY) {
    std::vector<uint32_t> swap(static_cast<size_t>(width));
    for (int y = 0; y < height / 2; ++y) {
      std::memcpy(swap.data(), row(y), swap.size() * 4);
      std::memcpy(row(y), row(height - 1 - y), swap.size() * 4);
      std::memcpy(row(height - 1 - y), swap.data(), swap.size() * 4);
    }
  }
}

bool Fill(SDL_Texture* texture, const SDL_Surface& pixels, const PieceKey& key) {
  void* out = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &out, &pitch) != 0) return false;
  // This surface only borrows the locked texture memory, so the scaler writes directly into the
  // texture and freeing the surface leaves the pixels alone.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> target(
      SDL_CreateRGBSurfaceWithFormatFrom(out, key.width, key.height, 32, pitch, SDL_PIXELFORMAT_ARGB8888),
      SDL_FreeSurface);
  SDL_Rect source{key.x, key.y, key.w, key.h};
  const bool ok = target && SDL_SoftStretchLinear(const_cast<SDL_Surface*>(&pixels), &source, target.get(), nullptr) == 0;
  if (ok) Mirror(out, pitch, key.width, key.height, key.flipX, key.flipY);
  SDL_UnlockTexture(texture);
  return ok;
}
}  // namespace

SDL_Texture* ScaledPieces::Get(SDL_Renderer* renderer, const SDL_Surface& pixels, const PieceKey& key,
                               uint64_t frame) {
  for (Piece& piece : m_pieces)
    if (piece.key == key) {
      piece.lastFrame = frame;
      return piece.texture;
    }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, key.width, key.height);
  if (!texture) return nullptr;
  m_pieces.reserve(kMaxPieces);
  if (!Fill(texture, pixels, key)) {
    // Nothing is stored on failure, so the next draw with this key tries again.
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  if (m_pieces.size() < kMaxPieces) {
    m_pieces.push_back({key, texture, frame});
    return texture;
  }
  // The cache is full: the piece with the smallest lastFrame gives up its slot. Its texture must
  // be destroyed before the slot is overwritten, or the handle would be lost.
  Piece& oldest = *std::min_element(m_pieces.begin(), m_pieces.end(),
                                    [](const Piece& a, const Piece& b) { return a.lastFrame < b.lastFrame; });
  SDL_DestroyTexture(oldest.texture);
  oldest = {key, texture, frame};
  return texture;
}

void ScaledPieces::Destroy() {
  for (Piece& piece : m_pieces) SDL_DestroyTexture(piece.texture);
  m_pieces.clear();
}

}  // namespace sb
