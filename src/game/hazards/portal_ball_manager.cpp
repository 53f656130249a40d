/*
 * Links both ways or not at all: both children must prove to have a PortalBall before the first
 * link is made.
 */
#include "game/hazards/portal_ball_manager.h"

#include "game/hazards/portal_ball.h"
#include "platform/scene/game_object.h"

namespace game {

void PortalBallManager::Awake() {
  if (gameObject().ChildCount() != 2) return;
  auto* first = gameObject().GetChild(0)->GetComponent<PortalBall>();
  auto* second = gameObject().GetChild(1)->GetComponent<PortalBall>();
  if (!first || !second) return;
  first->Portal(second);
  second->Portal(first);
}

}  // namespace game
