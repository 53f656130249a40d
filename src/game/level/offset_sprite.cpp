#include "game/level/offset_sprite.h"

#include "platform/engine/engine.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void OffsetSprite::Start() { m_sprite_rnderer = GetComponent<sb::SpriteRenderer>(); }

// The offset is applied before it moves on, and wrapped before it is applied again.
void OffsetSprite::Update() {
  if (m_sprite_rnderer) m_sprite_rnderer->textureOffset = {m_offset, 0};
  m_offset += m_speed_offset * engine().time().DeltaTime();
  if (m_offset > 1)
    m_offset = 0;
  else if (m_offset < 0)
    m_offset = 1;
}

}  // namespace game
