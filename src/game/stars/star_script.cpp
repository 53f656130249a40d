/*
 * A touch by the object tagged "Player" leads to DestroyStar, which spawns the effect, broadcasts
 * the star itself to its listeners, hides it and plays the sound.
 */
#include "game/stars/star_script.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/audio/sound_manager.h"
#include "game/core/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/template_access.h"
#include "platform/physics/collider_2d.h"
#include "platform/engine/singleton.h"

namespace game {

void StarScript::OnTriggerEnter2D(sb::Collider2D& other) {
  if (other.gameObject().CompareTag("Player")) DestroyStar();
}

nlohmann::json StarScript::TraceName() const {
  const sb::Vec3 at = gameObject().Position();
  // Rounds to two decimals, in double so the result is not cut back to float: 12.3456 becomes
  // 12.35.
  auto rounded = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
  return {{"star", gameObject().Path()}, {"at", {rounded(at.x), rounded(at.y)}}};
}

void StarScript::DestroyStar() {
  // The ball's two colliders may touch it in one step; a star is collected once.
  if (!gameObject().ActiveInHierarchy()) return;
  if (m_particle_system) sb::SpawnAsAuthored(engine(), *m_particle_system, gameObject().Position());
  engine().events().Broadcast(events::kTakeStar, this);
  // Hiding the star is also what makes a second touch stop at the check above.
  gameObject().SetActive(false);
  if (auto* sound = sb::Singleton<SoundManager>(engine())) sound->PlaySound("Star", 1);
}

}  // namespace game
