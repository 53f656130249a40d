/*
 * Maps the six component classes of the services to their registered names. A new component here
 * needs its header and one Register line; the strings are literals of their own and do not follow
 * a renamed class.
 */
#include "game/services/service_components.h"

#include "platform/scene/component_registry.h"
#include "game/services/appodeal_init.h"
#include "game/services/appodeal_manager.h"
#include "game/services/game_analytics.h"
#include "game/services/gps_init.h"
#include "game/services/gps_manager.h"
#include "game/services/services_test_panel.h"

namespace game {

void RegisterServiceComponents(sb::ComponentRegistry& registry) {
  registry.Register<AppodealManager>("AppodealManager");
  registry.Register<AppodealInit>("AppodealInit");
  registry.Register<GPS_manager>("GPS_manager");
  registry.Register<GPSInit>("GPSInit");
  registry.Register<game_analytics>("game_analytics");
  registry.Register<ServicesTestPanel>("ServicesTestPanel");
}

}  // namespace game
