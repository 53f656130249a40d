#include "game/stars/spawner_star.h"

#include "game/core/game_events.h"
#include "platform/engine/engine.h"
#include "game/stars/star_manager.h"
#include "game/stars/star_script.h"

namespace game {

void SpawnerStar::OnEnable() { engine().events().AddListener(events::kRestart, this, &SpawnerStar::Restart); }

void SpawnerStar::OnDisable() { engine().events().RemoveListener(events::kRestart, this, &SpawnerStar::Restart); }

// A star kept at the checkpoint stays hidden whichever of this and the star record's
// "Restart" runs first, so it can never be shown while it is still counted.
void SpawnerStar::Restart() {
  const StarManager* record = engine().world().FindComponent<StarManager>(false);
  for (auto& child : gameObject().Children()) {
    const auto* star = child->GetComponent<StarScript>();
    if (star && record && record->IsKept(star)) continue;
    child->SetActive(true);
  }
}

}  // namespace game
