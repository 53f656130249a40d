/*
 * Moves between three states, with the sprite following each change. A repeating task switches
 * between the two video states, Take marks this checkpoint taken and broadcasts it, and the same
 * event, heard by the others, sends them back to not available. The ball's entry only broadcasts a
 * request for the panel; the checkpoint becomes taken when Take is called.
 */
#include "game/level/check_point.h"

#include "game/core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/engine/singleton.h"
#include "game/services/appodeal_manager.h"
#include "game/core/panel_children.h"

namespace game {

void CheckPoint::Awake() {
  m_sprite_renderer = &RequireChild<sb::SpriteRenderer>(*this, "Sprite", "SpriteRenderer");
}

void CheckPoint::Start() { StartTask("checkVideoAvailable", checkVideoAvailable()); }

void CheckPoint::OnEnable() {
  engine().events().AddListener(events::kCheckPoint, this, &CheckPoint::CheckPointTake);
}

void CheckPoint::OnDisable() {
  engine().events().RemoveListener(events::kCheckPoint, this, &CheckPoint::CheckPointTake);
}

bool CheckPoint::IsVideoLoaded() const {
  AppodealManager* ads = sb::Singleton<AppodealManager>(engine());
  return ads && ads->IsLoadedRewardedVideo();
}

sb::Task CheckPoint::checkVideoAvailable() {
  for (;;) {
    co_await sb::WaitSeconds(kRefreshSeconds);
    // A taken checkpoint skips the refresh but keeps looping, since taking another one returns it
    // to the video states.
    if (m_state == State::CHEKPOINT_TAKE) continue;
    m_state = IsVideoLoaded() ? State::VIDEO_IS_AVAILABLE : State::VIDEO_NOT_AVAILABLE;
    UpdateSprite(m_state);
  }
}

void CheckPoint::OnTriggerEnter2D(sb::Collider2D& other) {
  if (m_state != State::VIDEO_IS_AVAILABLE || other.isTrigger || !other.gameObject().CompareTag("Player")) return;
  engine().events().Broadcast(events::kShowPanelChP, this);
}

void CheckPoint::Take() {
  m_state = State::CHEKPOINT_TAKE;
  UpdateSprite(m_state);
  // This checkpoint listens for the same event; CheckPointTake ignores its own pointer, so it
  // stays taken.
  engine().events().Broadcast(events::kCheckPoint, this);
  if (m_explosion) engine().pool().Spawn(*m_explosion, gameObject().Position(), gameObject().Rotation());
}

void CheckPoint::CheckPointTake(CheckPoint* ch) {
  if (ch == this) return;
  m_state = State::VIDEO_NOT_AVAILABLE;
  UpdateSprite(m_state);
}

void CheckPoint::UpdateSprite(State st) {
  // Indexed by the numeric value of State, so the order here must match the enum.
  const std::shared_ptr<const sb::Sprite>* sprites[] = {&m_sprite_not_available, &m_sprite_is_available,
                                                        &m_sprite_chekpoint_take};
  const auto& sprite = *sprites[static_cast<int>(st)];
  // An unset sprite leaves the last picture in place.
  if (sprite) m_sprite_renderer->sprite = sprite;
}

}  // namespace game
