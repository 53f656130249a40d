#pragma once
// An endless horizontal strip: the picture and a copy of it to its right, scrolling against
// the horizontal speed of a body and stepping back one picture width whenever a whole
// picture has gone by.
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/fields.h"

namespace game {

class ScrollBackground : public sb::Component {
 public:
  sb::Rigidbody2D* target = nullptr;  // none: the strip stands still
  float speed = 0;
  float initPos = 0;

  static void Fields(sb::FieldList<ScrollBackground>& f) {
    f("target", &ScrollBackground::target)("speed", &ScrollBackground::speed);
  }

  float getWidth() const;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  sb::SpriteRenderer* m_renderer = nullptr;
};

}  // namespace game
