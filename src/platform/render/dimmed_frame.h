#pragma once
// Software drawing of a frame under a full-screen dim (a panel's faded background): when the
// quads up to and including the dim are the same as in the frame before (a paused game under
// its panel), the picture they made is kept, and the next frames that begin with the very same
// quads copy it instead of drawing them and blending every pixel of the dim again.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/quad_batch.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sb {

class Texture;

class DimmedFrame {
 public:
  struct Quad {
    const Texture* texture;
    std::weak_ptr<const Texture> alive;  // expired when the picture was let go, whatever is at its address now
    std::array<QuadCorner, 4> corners;
    bool repeated;
    bool Is(const Texture* t, const std::array<QuadCorner, 4>& c, bool r) const;
  };
  enum class Held {
    kNo,       // nothing held: draw the quad
    kSame,     // the next held quad: nothing to draw
    kPicture,  // the held dim: the kept picture was copied in its place
    kDiffers,  // clear, draw HeldQuads(), then the quad
  };

  explicit DimmedFrame(SDL_Renderer* renderer) : m_renderer(renderer) {}
  ~DimmedFrame();
  DimmedFrame(const DimmedFrame&) = delete;
  DimmedFrame& operator=(const DimmedFrame&) = delete;

  // A frame starts on a `width` × `height` target cleared to `clear`: false when it is to be
  // cleared now, true when the clear is held with the quads after it.
  bool Begin(Color clear, int width, int height);
  Held Hold(const Texture* texture, const std::array<QuadCorner, 4>& corners, bool repeated);
  // The quads held so far, to be drawn after the clear once the frame went another way.
  const std::vector<Quad>& HeldQuads() const { return m_frame; }
  // A quad drawn; after the frame's first dim the target may be read as the kept picture.
  void Drawn(const Texture* texture, const std::array<QuadCorner, 4>& corners, bool repeated);
  // The frame's end: true when quads are still held, to be drawn after the clear now.
  bool End();

 private:
  bool IsDim(const Texture* texture, const std::array<QuadCorner, 4>& corners) const;
  void Keep();
  void Forget();

  SDL_Renderer* m_renderer;
  int m_width = 0, m_height = 0;
  Color m_clear{}, m_lastClear{};
  std::vector<Quad> m_frame;  // this frame's quads up to its first dim
  std::vector<Quad> m_last;   // the last frame's, up to and including its first dim
  bool m_recording = false;   // the last frame had a dim, so this one may have it too
  bool m_sawDim = false;
  bool m_holding = false;
  SDL_Texture* m_picture = nullptr;  // what m_last drew, while it is to be trusted
  bool m_pictureKept = false;
};

}  // namespace sb
