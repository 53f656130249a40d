#pragma once
// Scrolls its sprite's picture sideways inside the drawn area at a steady rate, wrapping
// around (water, clouds). Stands still while the game is paused.
#include "platform/scene/fields.h"

namespace sb {
class SpriteRenderer;
}

namespace game {

class OffsetSprite : public sb::Component {
 public:
  float m_speed_offset = 1;  // picture widths per second
  float m_offset = 0;        // kept in [0, 1]

  static void Fields(sb::FieldList<OffsetSprite>& f) { f("m_speed_offset", &OffsetSprite::m_speed_offset); }

 protected:
  void Start() override;
  void Update() override;

 private:
  sb::SpriteRenderer* m_sprite_rnderer = nullptr;
};

}  // namespace game
