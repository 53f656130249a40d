#pragma once
// Draws quads (two triangles each) in target pixels, textured or plain, gathering
// consecutive quads of one texture into one SDL_RenderGeometry call. A picture that keeps its
// pixels (software drawing) is copied pixel for pixel from a scaled copy where its quad is an
// upright rectangle in one colour: an opaque one from the whole picture scaled once, any other
// from the piece scaled to its drawn size; a plain upright rectangle is a fill; the frame under a
// full-screen dim that stays the same is copied from one kept picture (dimmed_frame.h). The
// canvas draws its widgets through the same batch.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sb {

struct QuadCorner {
  Vec2 pixel;  // target pixels, origin top-left
  Vec2 uv;     // 0..1 across the whole texture; ignored without a texture
  Color color;
};

class DimmedFrame;
class Texture;
struct UprightRect;

class QuadBatch {
 public:
  explicit QuadBatch(SDL_Renderer* renderer);
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;
  // Corners in order around the quad (either winding). texture may be null for a plain quad.
  // `repeated`: the quad is one of the copies of a picture repeated over an area (tiled).
  void Add(const Texture* texture, const std::array<QuadCorner, 4>& corners, bool repeated = false);
  // Sends what is gathered; call before drawing with SDL directly.
  void Flush();
  // A new frame on the target cleared to `clear`: the scaled pieces drawn from now on are in
  // use in it.
  void BeginFrame(const Color& clear);
  // Everything of the frame is drawn once this returns.
  void EndFrame();

 private:
  void Clear();
  void Draw(const Texture* texture, const std::array<QuadCorner, 4>& corners, bool repeated);
  // Gathers the quad for one SDL_RenderGeometry call with the quads before it of `texture`.
  void AddGeometry(SDL_Texture* texture, const std::array<QuadCorner, 4>& corners);
  void AddPlain(const std::array<QuadCorner, 4>& corners);
  void FillUpright(const UprightRect& rect, const Color& color);
  // False when the picture has no scaled copy for this quad.
  bool CopyWhole(const Texture& texture, const UprightRect& rect, const Color& color);
  bool CopyPiece(const Texture& texture, const UprightRect& rect, const Color& color, bool repeated);
  void CopyPart(SDL_Texture* copy, int width, int height, const UprightRect& rect, const Color& color, bool opaque);

  SDL_Renderer* m_renderer;
  SDL_Texture* m_white;  // software drawing only
  std::unique_ptr<DimmedFrame> m_dimmed;  // software drawing only
  Color m_clear{};
  SDL_Texture* m_texture = nullptr;
  std::vector<float> m_xy;
  std::vector<float> m_uv;
  std::vector<unsigned char> m_rgba;  // SDL_Color bytes
  std::vector<int> m_indices;
  uint64_t m_frame = 0;
};

}  // namespace sb
