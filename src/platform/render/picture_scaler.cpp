/*
 * Fills a locked texture row by row, using source columns and rows worked out once beforehand, so
 * each target pixel costs only a lookup. Both target sizes must be above 0, as the step divides by
 * them.
 */
#include "platform/render/picture_scaler.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sb {

namespace {
// Source index of each target index, at the target pixel's centre (16.16 fixed point).
std::vector<int> NearestIndices(int sourceSize, int targetSize) {
  std::vector<int> out(static_cast<size_t>(targetSize));
  // Shrinking 4 to 2 gives a step of 2.0 and indices 1 and 3; enlarging 2 to 4 gives 0.5 and 0, 0,
  // 1, 1.
  const uint64_t step = (static_cast<uint64_t>(sourceSize) << 16) / static_cast<uint64_t>(targetSize);
  for (int i = 0; i < targetSize; ++i) out[static_cast<size_t>(i)] = static_cast<int>((step / 2 + step * static_cast<uint64_t>(i)) >> 16);
  return out;
}
}  // namespace

bool ScalePicture(const SDL_Surface& source, SDL_Texture* target, int width, int height) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(target, nullptr, &pixels, &pitch) != 0) return false;
  const std::vector<int> columns = NearestIndices(source.w, width), rows = NearestIndices(source.h, height);
  std::vector<uint32_t> sourceRow(static_cast<size_t>(source.w));
  int converted = -1;
  bool ok = true;
  for (int y = 0; y < height && ok; ++y) {
    const int from = rows[static_cast<size_t>(y)];
    // Row indices never decrease, so remembering the last converted row is enough to convert each
    // one once when enlarging.
    if (from != converted) {
      ok = SDL_ConvertPixels(source.w, 1, source.format->format, static_cast<const char*>(source.pixels) + from * source.pitch,
                             source.pitch, SDL_PIXELFORMAT_ARGB8888, sourceRow.data(), source.w * 4) == 0;
      converted = from;
    }
    auto* out = reinterpret_cast<uint32_t*>(static_cast<char*>(pixels) + y * pitch);
    for (int x = 0; x < width; ++x) out[x] = sourceRow[static_cast<size_t>(columns[static_cast<size_t>(x)])];
  }
  // Reached after a failed conversion too, so the texture is never left locked.
  SDL_UnlockTexture(target);
  return ok;
}

}  // namespace sb
