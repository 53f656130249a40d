/*
 * Compares each frame's leading quads with the previous frame's and, once two runs ending in a dim
 * match, replays a saved picture in their place. Begin decides whether the frame can be held;
 * while it is, Hold checks quads one by one against m_last, and Drawn takes those really drawn.
 * The first dim seen starts recording in the next frame, the second fills m_last, a matching third
 * saves the picture, and the fourth can use it. A frame without a dim makes the next Begin drop
 * everything.
 */
#include "platform/render/dimmed_frame.h"

#include <SDL.h>

#include <cstring>

#include "platform/render/texture.h"

namespace sb {

namespace {
// Bitwise, so 0 and -0 count as different; such a mismatch only costs a redraw.
bool SameColor(const Color& a, const Color& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

bool DimmedFrame::Quad::Is(const Texture* t, const std::array<QuadCorner, 4>& c, bool r) const {
  // A plain quad has an empty weak_ptr, which always reads as expired, so the lifetime test is for
  // textured quads only.
  return t == texture && r == repeated && (!t || !alive.expired()) &&
         std::memcmp(c.data(), corners.data(), sizeof corners) == 0;
}

// Has to run before the renderer is destroyed, since SDL_DestroyRenderer frees the renderer's
// textures too.
DimmedFrame::~DimmedFrame() {
  if (m_picture) SDL_DestroyTexture(m_picture);
}

bool DimmedFrame::Begin(Color clear, int width, int height) {
  // m_sawDim still speaks of the previous frame here, so it must be read before it is reset below.
  if (!m_sawDim) Forget();
  m_recording = m_sawDim;
  m_sawDim = false;
  m_frame.clear();
  m_holding = m_pictureKept && width == m_width && height == m_height && SameColor(clear, m_lastClear);
  m_clear = clear;
  m_width = width;
  m_height = height;
  return m_holding;
}

DimmedFrame::Held DimmedFrame::Hold(const Texture* texture, const std::array<QuadCorner, 4>& corners, bool repeated) {
  if (!m_holding) return Held::kNo;
  const size_t next = m_frame.size();
  // The index stays in range: a kept picture implies a non-empty m_last, and holding ends as soon
  // as its last quad has matched.
  if (m_last[next].Is(texture, corners, repeated)) {
    m_frame.push_back(m_last[next]);
    if (m_frame.size() < m_last.size()) return Held::kSame;
    m_holding = false;
    m_recording = false;
    m_sawDim = true;
    // The picture already contains the blended dim, so it replaces the target's pixels instead of
    // blending with them.
    SDL_SetTextureBlendMode(m_picture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_renderer, m_picture, nullptr, nullptr);
    return Held::kPicture;
  }
  // m_recording stays on and m_frame keeps the matched quads, so Drawn can carry on the same
  // record from the quad that differed.
  m_holding = false;
  m_pictureKept = false;
  return Held::kDiffers;
}

void DimmedFrame::Drawn(const Texture* texture, const std::array<QuadCorner, 4>& corners, bool repeated) {
  if (!m_recording) {
    m_sawDim = m_sawDim || IsDim(texture, corners);
    return;
  }
  m_frame.push_back(
      {texture, texture ? texture->weak_from_this() : std::weak_ptr<const Texture>(), corners, repeated});
  if (!IsDim(texture, corners)) return;
  m_sawDim = true;
  m_recording = false;
  // Has to be worked out before the swap and the new m_lastClear, which overwrite the previous
  // frame's side of the comparison.
  const bool same = m_frame.size() == m_last.size() && SameColor(m_clear, m_lastClear) &&
                    std::equal(m_frame.begin(), m_frame.end(), m_last.begin(),
                               [](const Quad& a, const Quad& b) { return b.Is(a.texture, a.corners, a.repeated); });
  m_last.swap(m_frame);
  m_lastClear = m_clear;
  if (same) Keep();
  else m_pictureKept = false;
}

bool DimmedFrame::End() {
  const bool held = m_holding;
  // The frame ended before reaching the dim, so the picture no longer fits. m_frame is left alone
  // until the next Begin, which lets the caller still read HeldQuads.
  if (held) m_pictureKept = false;
  m_holding = false;
  return held;
}

// A plain rectangle over the whole target that lets some of what is under it show.
bool DimmedFrame::IsDim(const Texture* texture, const std::array<QuadCorner, 4>& corners) const {
  if (texture) return false;
  const Color& c = corners[0].color;
  if (!(c.a > 0 && c.a < 1)) return false;
  float x0 = corners[0].pixel.x, x1 = x0, y0 = corners[0].pixel.y, y1 = y0;
  for (const QuadCorner& k : corners) {
    if (!SameColor(k.color, c)) return false;
    x0 = std::min(x0, k.pixel.x), x1 = std::max(x1, k.pixel.x), y0 = std::min(y0, k.pixel.y), y1 = std::max(y1, k.pixel.y);
  }
  // Upright: every corner on the box's edges both ways.
  for (const QuadCorner& k : corners)
    if ((k.pixel.x != x0 && k.pixel.x != x1) || (k.pixel.y != y0 && k.pixel.y != y1)) return false;
  // A rectangle reaching past the target counts too: on 800 by 600, one from -10 to 810 and 0 to
  // 600 covers it.
  return x0 <= 0 && y0 <= 0 && x1 >= static_cast<float>(m_width) && y1 >= static_cast<float>(m_height);
}

// The target as it stands after the dim, read once into the kept picture.
void DimmedFrame::Keep() {
  int w = 0, h = 0;
  if (m_picture) SDL_QueryTexture(m_picture, nullptr, nullptr, &w, &h);
  // A picture of another size cannot take the new target's pixels, so it is made again.
  if (m_picture && (w != m_width || h != m_height)) {
    SDL_DestroyTexture(m_picture);
    m_picture = nullptr;
  }
  if (!m_picture)
    m_picture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
  void* pixels = nullptr;
  int pitch = 0;
  m_pictureKept = m_picture && SDL_LockTexture(m_picture, nullptr, &pixels, &pitch) == 0;
  if (!m_pictureKept) return;
  m_pictureKept = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
  SDL_UnlockTexture(m_picture);
}

// No dim in the last frame: the picture and the quads go.
void DimmedFrame::Forget() {
  if (m_picture) SDL_DestroyTexture(m_picture);
  m_picture = nullptr;
  m_pictureKept = false;
  m_last.clear();
}

}  // namespace sb
