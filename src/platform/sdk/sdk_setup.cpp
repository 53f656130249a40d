/*
 * Starts the outside services on one engine and wires in their local providers. The script and the
 * config are both read before the system is registered, so a bad file throws with no services
 * added. The providers come next, since each is built with a reference to the registered system.
 * The suspend listener is added last, when the analytics it flushes are in place.
 */
#include "platform/sdk/sdk_setup.h"

#include "platform/engine/engine.h"
#include "platform/core/launch_options.h"
#include "platform/audio/audio_system.h"
#include "platform/render/sprite.h"
#include "platform/window/window_system.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/sdk/local_analytics.h"
#include "platform/sdk/local_game_service.h"
#include "platform/sdk/sdk_services.h"

namespace sb {

namespace fs = std::filesystem;

namespace {
// In the background the analytics batch is written, as a phone may end the app there; on
// return, a service screen still open keeps the sound paused.
void FollowSuspend(Engine& engine, SdkServices& services) {
  WindowSystem* window = engine.TryGet<WindowSystem>();
  if (!window) return;
  // Holds both by reference, so engine and services must outlive every call the window makes to
  // it.
  window->AddSuspendListener([&engine, &services](bool suspended) {
    if (suspended) services.analytics().Flush();
    if (!suspended && services.GameHeld())
      if (auto* audio = engine.TryGet<AudioSystem>()) audio->SetSuspended(true);
  });
}
}  // namespace

void AddSdkServices(Engine& engine, const LaunchOptions& options) {
  const fs::path data = engine.DataFolder();
  if (data.empty()) throw std::logic_error("the services need the data folder: open the store first");
  ServiceScript script = options.servicesScript.empty() ? ServiceScript{} : LoadServiceScript(options.servicesScript);
  const std::string scripted = options.servicesScript.empty() ? "" : " (scripted by " + options.servicesScript + ")";
  // Asks for the picture as a Sprite, the same type under which it would be loaded for drawing.
  const PictureCheck pictureExists = [&engine](const std::string& picture) {
    return engine.resources().Exists(typeid(Sprite), picture);
  };
  auto& services = engine.AddSystem(std::make_unique<SdkServices>(
      engine,
      LoadServicesConfig(engine.resources().AssetsRoot() / kServicesConfigFile, kServicesConfigFile, pictureExists)));

  // Only the exact word "off" turns ads off. Even then a network is installed, because ads()
  // dereferences its pointer without a check.
  const bool adsOff = options.ads == "off";
  services.SetAdNetwork(std::make_unique<LocalAdNetwork>(engine, services, script, adsOff));
  services.SetGameService(
      std::make_unique<LocalGameService>(engine, services, data / kGameServiceFile, script.signInSucceeds));
  services.SetAnalytics(std::make_unique<LocalAnalytics>(services, data / kAnalyticsFile, engine.log()));
  engine.log().Line(std::string(adsOff ? "ads: off, every ad load fails" : "ads: local ad network") + scripted);
  engine.log().Line("game service: local, records in " + (data / kGameServiceFile).string());
  engine.log().Line("analytics: local, events appended to " + (data / kAnalyticsFile).string());
  FollowSuspend(engine, services);
}

}  // namespace sb
