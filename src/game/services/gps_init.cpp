/*
 * Creates the manager through Singleton and ignores the returned pointer.
 */
#include "game/services/gps_init.h"

#include "platform/engine/singleton.h"
#include "game/services/gps_manager.h"

namespace game {

void GPSInit::Start() { sb::Singleton<GPS_manager>(engine()); }

}  // namespace game
