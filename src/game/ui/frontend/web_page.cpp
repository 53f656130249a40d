/*
 * Reads one configured address and hands it to the device; with no services or no device the
 * result is that nothing opens.
 */
#include "game/ui/frontend/web_page.h"

#include "platform/engine/engine.h"
#include "platform/device/device.h"
#include "platform/sdk/sdk_services.h"

namespace game {

std::string WebAddress(sb::Engine& engine, WebPage page) {
  const auto* services = engine.TryGet<sb::SdkServices>();
  if (!services) {
    engine.log().Error("no web address: the services (assets/config/services.json) are not running");
    return {};
  }
  // The member pointer selects the field, so one function serves every string in the Web settings.
  return services->config().web.*page;
}

void OpenWebAddress(sb::Engine& engine, const std::string& url) {
  // Covers the empty result of WebAddress, so a caller can pass that on untested.
  if (url.empty()) return;
  if (auto* device = engine.TryGet<sb::Device>()) device->OpenUrl(url);
}

}  // namespace game
