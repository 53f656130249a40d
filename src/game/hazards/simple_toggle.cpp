#include "game/hazards/simple_toggle.h"

#include "game/audio/sound_manager.h"
#include "game/core/game_events.h"
#include "game/hazards/gate.h"
#include "game/core/authoring_check.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/engine/singleton.h"

namespace game {

namespace {
constexpr float kPitchClosed = 0.5f;
constexpr float kPitchOpen = 1;
}  // namespace

// A switch wired to nothing would crash at the ball's first pass; name it at load instead.
void SimpleToggle::Awake() {
  if (!m_gate) FailAuthoring(*this, "has no gate (m_gate)");
  m_sprite_renderer = GetComponent<sb::SpriteRenderer>();
}

void SimpleToggle::OnEnable() { engine().events().AddListener(events::kRestart, this, &SimpleToggle::Restart); }

void SimpleToggle::OnDisable() { engine().events().RemoveListener(events::kRestart, this, &SimpleToggle::Restart); }

void SimpleToggle::Restart() {
  if (m_is_begin_lock)
    m_gate->ImmediatelyLock();
  else
    m_gate->ImmediatelyUnLock();
  update_render();
}

void SimpleToggle::update_render() {
  if (m_sprite_renderer) m_sprite_renderer->SetSprite(m_gate->Lock() ? m_sprite_off : m_sprite_on);
}

// Any collider of the ball counts, its trigger areas too.
void SimpleToggle::OnTriggerEnter2D(sb::Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  m_gate->SetLock(!m_gate->Lock());
  if (auto* sound = sb::Singleton<SoundManager>(engine())) sound->PlaySound("toggle", m_gate->Lock() ? kPitchClosed : kPitchOpen);
  update_render();
}

}  // namespace game
