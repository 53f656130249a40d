/*
 * Keeps the picture's scale from Awake and multiplies that stored value, so repeated calls do not
 * compound.
 */
#include "game/player/player_image_scale.h"

#include "platform/scene/game_object.h"

namespace game {

void PlayerImageScale::Awake() {
  m_image = gameObject().Find("Image");
  m_scale = m_image->LocalScale();
}

void PlayerImageScale::ResetScale() { m_image->SetLocalScale(m_scale); }

void PlayerImageScale::SetScale(float curr_mag, float max_mag) {
  if (curr_mag > max_mag) {
    ResetScale();
    return;
  }
  // For example, 1 of 4 gives k = 0.25.
  const float k = curr_mag / max_mag;
  m_image->SetLocalScale({m_scale.x * k, m_scale.y * k, 0});
}

}  // namespace game
