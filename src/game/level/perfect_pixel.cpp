/*
 * Checks the authored numbers in Awake, then sizes the camera once from Start, using the
 * pixels-per-unit that fits the screen's height. The sizing uses the camera and divides by these
 * numbers without testing them again, so it relies on Awake having run first. The codec at the end
 * reads one overrides entry from JSON.
 */
#include "game/level/perfect_pixel.h"

#include <algorithm>
#include <cmath>

#include "game/core/authoring_check.h"
#include "game/core/number_text.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"

namespace game {

// A zero reference would size the camera to infinity or NaN and draw nothing; say so at load.
void PerfectPixel::Awake() {
  if (!GetComponent<sb::Camera>()) FailAuthoring(*this, "needs a Camera on its object");
  RequireAboveZero(*this, "referenceOrthographicSize", static_cast<float>(referenceOrthographicSize));
  RequireAboveZero(*this, "referencePixelsPerUnit", referencePixelsPerUnit);
  for (size_t i = 0; i < overrides.size(); ++i)
    RequireAboveZero(*this, "overrides[" + std::to_string(i) + "].referencePixelsPerUnit",
                     overrides[i].referencePixelsPerUnit);
}

// Only an exact height matches, and the first of duplicate entries wins; null leaves the default
// pixels-per-unit in force.
const PerfectOverride* PerfectPixel::FindOverride(int size) const {
  for (const PerfectOverride& o : overrides)
    if (o.referenceOrthographicSize == size) return &o;
  return nullptr;
}

void PerfectPixel::UpdateOrthoSize() {
  auto* camera = GetComponent<sb::Camera>();
  lastSize = camera->PixelHeight();
  const PerfectOverride* found = FindOverride(lastSize);
  const float ppu = found ? found->referencePixelsPerUnit : referencePixelsPerUnit;
  const float exact = (static_cast<float>(lastSize) / ppu) * 0.5f;
  // Divides by the default pixels-per-unit even when an override was found, so an override changes
  // the scale as well.
  const float reference = (static_cast<float>(referenceOrthographicSize) / referencePixelsPerUnit) * 0.5f;
  // Whole multiples only, so that art pixels stay square blocks of screen pixels.
  const float scale = std::max(std::nearbyint(exact / reference), 1.f);
  // With 1080 screen pixels, a reference of 360 and 100 pixels per unit, exact is 5.4, reference
  // 1.8, scale 3 and the size 1.8. The floor of 1 above keeps a screen under half the reference
  // from dividing by 0.
  camera->orthographicSize = exact / scale;
  engine().log().Line(std::to_string(lastSize) + " " + NumberText(camera->orthographicSize) + " " +
                      NumberText(scale) + " " + NumberText(ppu));
}

}  // namespace game

namespace sb {

// A key left out keeps its default, so a missing referencePixelsPerUnit stays 0 and meets the
// check in Awake.
void FieldCodec<game::PerfectOverride>::Read(game::PerfectOverride& out, const Json& j, ReadContext& ctx,
                                             const std::string& ptr) {
  if (!j.is_object()) ctx.Fail(ptr, "expected {\"referenceOrthographicSize\", \"referencePixelsPerUnit\"}");
  for (auto& [key, value] : j.items()) {
    if (key == "referenceOrthographicSize")
      FieldCodec<int>::Read(out.referenceOrthographicSize, value, ctx, ptr + "/" + key);
    else if (key == "referencePixelsPerUnit")
      FieldCodec<float>::Read(out.referencePixelsPerUnit, value, ctx, ptr + "/" + key);
    else
      ctx.Fail(ptr + "/" + key, "PerfectOverride has no field \"" + key + "\"");
  }
}

}  // namespace sb
