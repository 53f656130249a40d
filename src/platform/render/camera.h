#pragma once
// Orthographic camera on its object's position (its rotation is not used). The main camera
// is the first enabled one. Screen points: pixels, origin bottom-left, y up.
#include "platform/core/math.h"
#include "platform/core/bounds.h"
#include "platform/render/view_transform.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace sb {

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view height in world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  static void Fields(FieldList<Camera>& f) {
    f("orthographicSize", &Camera::orthographicSize)("backgroundColor", &Camera::backgroundColor);
  }
  // The main camera of the running game, or null when no camera is enabled.
  static Camera* Main(Engine& engine);

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;
  // z passes through unchanged.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The world area the camera shows.
  Bounds ViewBounds() const;
  ViewTransform View() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sb
