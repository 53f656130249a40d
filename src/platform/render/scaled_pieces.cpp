#include "platform/render/scaled_pieces.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace sb {

namespace {
// A sprite that changes size every frame makes a piece each time; the least recently drawn
// go once a picture holds this many.
constexpr size_t kMaxPieces = 96;
// New parts of a picture at one scale this many frames apart still count as scrolling.
constexpr uint64_t kScrollFrames = 60;
// A scrolling picture is copied whole at its scale only up to this size.
constexpr int kMaxScrollSide = 8192;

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

// Each channel times the look's, as SDL's modulation rounds it (down).
void Bake(void* pixels, int pitch, int width, int height, PieceLook look) {
  auto channel = [](uint32_t pixel, uint32_t times, int shift) {
    return (((pixel >> shift) & 0xFF) * ((times >> shift) & 0xFF) / 255) << shift;
  };
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(pixels) + y * pitch);
    for (int x = 0; x < width; ++x)
      row[x] = channel(row[x], look, 24) | channel(row[x], look, 16) | channel(row[x], look, 8) | channel(row[x], look, 0);
  }
}

bool Fill(SDL_Texture* texture, const SDL_Surface& pixels, const PieceKey& key) {
  void* out = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &out, &pitch) != 0) return false;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> target(
      SDL_CreateRGBSurfaceWithFormatFrom(out, key.width, key.height, 32, pitch, SDL_PIXELFORMAT_ARGB8888),
      SDL_FreeSurface);
  SDL_Rect source{key.x, key.y, key.w, key.h};
  const bool ok = target && SDL_SoftStretchLinear(const_cast<SDL_Surface*>(&pixels), &source, target.get(), nullptr) == 0;
  if (ok) Mirror(out, pitch, key.width, key.height, key.flipX, key.flipY);
  if (ok && key.look != kPlainLook) Bake(out, pitch, key.width, key.height, key.look);
  SDL_UnlockTexture(texture);
  return ok;
}

bool IsWhole(const SDL_Surface& pixels, const PieceKey& key) {
  return key.x == 0 && key.y == 0 && key.w == pixels.w && key.h == pixels.h;
}
}  // namespace

bool ScaledPieces::Piece::Steady(PieceLook look, uint64_t frame) {
  LookSeen* seen = &*std::min_element(looks.begin(), looks.end(),
                                      [](const LookSeen& a, const LookSeen& b) { return a.frame < b.frame; });
  for (LookSeen& l : looks)
    if (l.look == look) seen = &l;
  const bool steady = seen->look == look && seen->frame + 1 == frame;
  *seen = {look, frame};
  return steady;
}

ScaledPieces::Piece* ScaledPieces::Find(const PieceKey& key) {
  for (Piece& piece : m_pieces)
    if (piece.key == key) return &piece;
  return nullptr;
}

ScaledPieces::Piece* ScaledPieces::FindWhole(const SDL_Surface& pixels, int width, int height) {
  for (Piece& piece : m_pieces)
    if (IsWhole(pixels, piece.key) && !piece.key.flipX && !piece.key.flipY && piece.key.look == kPlainLook &&
        std::abs(piece.key.width - width) <= 1 && std::abs(piece.key.height - height) <= 1)
      return &piece;
  return nullptr;
}

// A new part at the scale of one made in an earlier frame not long ago: the picture scrolls,
// and would make new parts frame after frame.
PieceKey ScaledPieces::Source(const SDL_Surface& pixels, const PieceKey& key, float wholeWidth, float wholeHeight,
                              uint64_t frame) {
  if (IsWhole(pixels, key) || key.flipX || key.flipY) return key;
  const int width = static_cast<int>(std::lround(wholeWidth)), height = static_cast<int>(std::lround(wholeHeight));
  if (width < 1 || height < 1 || width > kMaxScrollSide || height > kMaxScrollSide) return key;
  if (const Piece* piece = FindWhole(pixels, width, height)) return piece->key;
  if (Find(key)) return key;
  const bool scrolls = m_partFrame < frame && m_partFrame + kScrollFrames >= frame &&
                       std::abs(m_partWidth - width) <= 1 && std::abs(m_partHeight - height) <= 1;
  m_partFrame = frame;
  m_partWidth = width;
  m_partHeight = height;
  return scrolls ? PieceKey{0, 0, pixels.w, pixels.h, width, height, false, false} : key;
}

PieceCopy ScaledPieces::Get(SDL_Renderer* renderer, const SDL_Surface& pixels, const PieceKey& key,
                            float wholeWidth, float wholeHeight, PieceLook look, uint64_t frame) {
  const PieceKey source = Source(pixels, key, wholeWidth, wholeHeight, frame);
  const bool whole = !(source == key);
  PieceKey baked = source;
  baked.look = look;
  Piece* piece = look == kPlainLook ? nullptr : Find(baked);
  if (!piece) {
    piece = Find(source);
    if (!piece) piece = Make(renderer, pixels, source, frame);
    if (!piece) return {};
    piece->lastFrame = frame;
    if (look != kPlainLook && piece->Steady(look, frame))
      if (Piece* made = Make(renderer, pixels, baked, frame)) piece = made;
  }
  piece->lastFrame = frame;
  return {piece->texture, piece->key.width, piece->key.height, whole, piece->key.look};
}

ScaledPieces::Piece* ScaledPieces::Make(SDL_Renderer* renderer, const SDL_Surface& pixels, const PieceKey& key,
                                        uint64_t frame) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, key.width, key.height);
  if (!texture) return nullptr;
  m_pieces.reserve(kMaxPieces);
  if (!Fill(texture, pixels, key)) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  const Piece made{key, texture, frame, {}};
  if (m_pieces.size() < kMaxPieces) {
    m_pieces.push_back(made);
    return &m_pieces.back();
  }
  Piece& oldest = *std::min_element(m_pieces.begin(), m_pieces.end(),
                                    [](const Piece& a, const Piece& b) { return a.lastFrame < b.lastFrame; });
  SDL_DestroyTexture(oldest.texture);
  oldest = made;
  return &oldest;
}

void ScaledPieces::Destroy() {
  for (Piece& piece : m_pieces) SDL_DestroyTexture(piece.texture);
  m_pieces.clear();
}

}  // namespace sb
