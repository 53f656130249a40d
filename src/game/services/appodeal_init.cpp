/*
 * Drops the pointer Singleton returns, since the call matters for its side effect.
 */
#include "game/services/appodeal_init.h"

#include "platform/engine/singleton.h"
#include "game/services/appodeal_manager.h"

namespace game {

void AppodealInit::Awake() { sb::Singleton<AppodealManager>(engine()); }

}  // namespace game
