#pragma once
// Sizes the camera on its object once, before the first frame, so that each pixel of the art
// covers a whole number of screen pixels.
#include <vector>

#include "platform/scene/fields.h"

namespace game {

// Another pixels-per-unit for one screen height.
struct PerfectOverride {
  int referenceOrthographicSize = 0;  // the screen height in pixels this entry applies to
  float referencePixelsPerUnit = 0;
};

class PerfectPixel : public sb::Component {
 public:
  int referenceOrthographicSize = 0;  // reference height in pixels
  float referencePixelsPerUnit = 0;
  std::vector<PerfectOverride> overrides;
  int lastSize = 0;

  static void Fields(sb::FieldList<PerfectPixel>& f) {
    f("referenceOrthographicSize", &PerfectPixel::referenceOrthographicSize)(
        "referencePixelsPerUnit", &PerfectPixel::referencePixelsPerUnit)("overrides", &PerfectPixel::overrides);
  }

 protected:
  void Awake() override;
  void Start() override { UpdateOrthoSize(); }

 private:
  void UpdateOrthoSize();
  const PerfectOverride* FindOverride(int size) const;
};

}  // namespace game

namespace sb {
template <>
struct FieldCodec<game::PerfectOverride> {
  static void Read(game::PerfectOverride& out, const Json& j, ReadContext& ctx, const std::string& ptr);
  static void Copy(const game::PerfectOverride& src, game::PerfectOverride& dst, CopyContext&) { dst = src; }
};
}  // namespace sb
