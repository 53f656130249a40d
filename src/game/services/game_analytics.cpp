/*
 * Both overloads end in one analytics call that takes a string. The flush on disable uses TryGet,
 * so it is skipped when the services object is absent.
 */
#include "game/services/game_analytics.h"

#include "platform/engine/engine.h"
#include "platform/sdk/sdk_services.h"

namespace game {

void game_analytics::CustomEvent(EventName name) { CustomEvent(std::string(sb::EnumName(name))); }

void game_analytics::CustomEvent(const std::string& name) { engine().Get<sb::SdkServices>().analytics().CustomEvent(name); }

void game_analytics::OnDisable() {
  if (auto* services = engine().TryGet<sb::SdkServices>()) services->analytics().Flush();
}

}  // namespace game
